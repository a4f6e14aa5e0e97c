/*
 * Tests the message window that ShowMessage opens. Messages shown while the window is open reuse
 * that one window, replace its text and add their icon to those already visible. Closing the
 * window with its xptopbuttons1 button unloads it, so the next message starts with only its own
 * icon. Further cases check that a repeated message appears once, that the text box is read-only,
 * and that closing the only open window ends the program with code 0.
 */
#include "support/DeskTestBase.h"

#include "controls/xptopbuttons.h"
#include "desk/Forms.h"
#include "desk/MessageWindow.h"

#include <QLineEdit>
#include <QTest>

class MessageWindowTest : public DeskTestBase
{
    Q_OBJECT

private:
    // Lists the visible icons in a fixed order (info, notice, error), whatever order they were
    // shown in, so a notice followed by an error gives "notice error". trimmed() removes the
    // trailing blank and yields an empty string when no icon is visible.
    QString visibleIcons() const
    {
        QString icons;
        if (messageIconVisible(MessageIcon::info))
            icons += QStringLiteral("info ");
        if (messageIconVisible(MessageIcon::notice))
            icons += QStringLiteral("notice ");
        if (messageIconVisible(MessageIcon::error))
            icons += QStringLiteral("error ");
        return icons.trimmed();
    }

private slots:
    void iconsAccumulateUntilTheWindowCloses()
    {
        ShowMessage(MessageIcon::notice, QStringLiteral("没有此工号!"));
        auto* window = Forms::ifLoaded<MessageWindow>();
        QVERIFY(window && window->isVisible());
        QCOMPARE(visibleIcons(), QStringLiteral("notice"));
        ShowMessage(MessageIcon::error, QStringLiteral("用户名不存在！"));
        QCOMPARE(lastMessage(), QStringLiteral("用户名不存在！"));
        QCOMPARE(visibleIcons(), QStringLiteral("notice error"));
        // The second message must land in the same window object, not a newly loaded one.
        QCOMPARE(Forms::ifLoaded<MessageWindow>(), window);

        // Closing unloads the window, so the info message below opens a fresh window that shows
        // only its own icon.
        click(child<xptopbuttons>(window, QStringLiteral("xptopbuttons1")));
        QVERIFY(!Forms::isLoaded<MessageWindow>());
        ShowMessage(MessageIcon::info, QStringLiteral("借阅成功！"));
        QCOMPARE(visibleIcons(), QStringLiteral("info"));
        QCOMPARE(lastMessage(), QStringLiteral("借阅成功！"));
    }

    void theSameMessageTwiceShowsItOnce()
    {
        ShowMessage(MessageIcon::info, QStringLiteral("已经到达记录底端! "));
        ShowMessage(MessageIcon::info, QStringLiteral("已经到达记录底端! "));
        QCOMPARE(lastMessage(), QStringLiteral("已经到达记录底端! "));
        QCOMPARE(visibleIcons(), QStringLiteral("info"));
    }

    void theTextIsNotEditable()
    {
        ShowMessage(MessageIcon::notice, QStringLiteral("请输入查询内容！"));
        auto* box = child<QLineEdit>(Forms::ifLoaded<MessageWindow>(), QStringLiteral("Text1"));
        QVERIFY(box->isReadOnly());
    }

    void closingTheLastWindowEndsTheProgram()
    {
        ShowMessage(MessageIcon::notice, QStringLiteral("x"));
        click(child<xptopbuttons>(Forms::ifLoaded<MessageWindow>(), QStringLiteral("xptopbuttons1")));
        // Closing the only open window is expected to record exactly one program ending, with code
        // 0.
        QCOMPARE(program.endings, QList<int>{0});
    }
};

QTEST_MAIN(MessageWindowTest)
#include "message_window_test.moc"

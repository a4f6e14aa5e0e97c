// The platform's message box as the desk shows it: started by the desk's own
// application object, under an English locale, its standard buttons read in
// Chinese, and the button pressed is the answer.

#include "platform/DeskApplication.h"
#include "platform/Dialogs.h"

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(Dialogs::Buttons)
Q_DECLARE_METATYPE(Dialogs::Answer)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class DialogsTest : public QObject
{
    Q_OBJECT

private:
    static QMessageBox* shownMessageBox()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    static void closeEveryDialog()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                dialog->reject();
        }
    }

private slots:
    void standardButtonsReadInChinese_data()
    {
        QTest::addColumn<Dialogs::Buttons>("buttons");
        QTest::addColumn<QStringList>("captions"); // in the order of the buttons offered
        QTest::addColumn<QMessageBox::StandardButton>("pressed");
        QTest::addColumn<Dialogs::Answer>("answer");
        QTest::newRow("OK") << Dialogs::Buttons::Ok << QStringList{"确定"} << QMessageBox::Ok << Dialogs::Answer::Ok;
        QTest::newRow("OK and Cancel, OK") << Dialogs::Buttons::OkCancel << QStringList{"确定", "取消"} << QMessageBox::Ok
                                           << Dialogs::Answer::Ok;
        QTest::newRow("OK and Cancel, Cancel") << Dialogs::Buttons::OkCancel << QStringList{"确定", "取消"}
                                               << QMessageBox::Cancel << Dialogs::Answer::Cancel;
        // Qt's Chinese texts for Yes and No keep their access keys, as the
        // Chinese Windows message box shows them: 是(Y), 否(N).
        QTest::newRow("Yes and No, Yes") << Dialogs::Buttons::YesNo << QStringList{"是(&Y)", "否(&N)"}
                                         << QMessageBox::Yes << Dialogs::Answer::Yes;
        QTest::newRow("Yes and No, No") << Dialogs::Buttons::YesNo << QStringList{"是(&Y)", "否(&N)"} << QMessageBox::No
                                        << Dialogs::Answer::No;
    }

    void standardButtonsReadInChinese()
    {
        QFETCH(Dialogs::Buttons, buttons);
        QFETCH(QStringList, captions);
        QFETCH(QMessageBox::StandardButton, pressed);
        QFETCH(Dialogs::Answer, answer);

        QStringList shown;
        QString title;
        bool answered = false;
        // Answers the box as soon as it shows. A box that never shows, or
        // never takes the answer, fails the row within the limit instead of
        // leaving the test waiting for good.
        QDeadlineTimer limit(5000);
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QMessageBox* box = shownMessageBox(); box && !answered) {
                answered = true;
                title = box->windowTitle();
                for (QMessageBox::StandardButton each :
                     {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No}) {
                    if (QAbstractButton* button = box->button(each))
                        shown.append(button->text());
                }
                if (QAbstractButton* button = box->button(pressed))
                    QTest::mouseClick(button, Qt::LeftButton);
            } else if (limit.hasExpired()) {
                closeEveryDialog();
            }
        });
        watch.start();
        QtDialogs dialogs;
        const Dialogs::Answer given = dialogs.ask(nullptr, QStringLiteral("确实要删除此用户吗？"), QStringLiteral("提示！"),
                                                  buttons, Dialogs::Icon::Information);
        watch.stop();
        QVERIFY2(answered, "no message box showed");
        QCOMPARE(title, QStringLiteral("提示！"));
        QCOMPARE(shown, captions);
        QCOMPARE(given, answer);
    }
};

int main(int argc, char** argv)
{
    // Whatever the system's locale says, the desk speaks Chinese.
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANGUAGE", "en");
    DeskApplication app(argc, argv);
    DialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "dialogs_test.moc"

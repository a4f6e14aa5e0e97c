#pragma once

#include "support/DeskTestBase.h"

#include "controls/xpcmdbutton.h"
#include "data/Database.h"
#include "desk/DataGrid.h"
#include "desk/Forms.h"
#include "desk/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

// Shared by the main window's tests: a small catalogue, a login at a chosen
// rights level, and the grid, tabs and buttons as a person sees them.
class MainWindowFixture : public DeskTestBase
{
protected:
    void addSampleRows()
    {
        const char* books[][5] = {
            {"B001", "关系 数据库 原理", "王珊", "高等教育出版社", "2026-01-05"},
            {"B002", "算法导论", "科尔曼", "机械工业出版社", "2026-02-10"},
            {"B003", "数据库系统", "王珊", "清华大学出版社", "2026-03-15"},
            {"B004", "O'Reilly 指南", "佚名", "O'Reilly", "2026-04-20"},
            {"B005", "100%纯棉", "佚名", "", "2026-05-25"},
        };
        for (const auto& b : books) {
            exec(QStringLiteral("INSERT INTO book VALUES (?,?,?,?,?)"),
                 {QString::fromUtf8(b[0]), QString::fromUtf8(b[1]), QString::fromUtf8(b[2]), QString::fromUtf8(b[3]),
                  QString::fromUtf8(b[4])});
        }
        exec(QStringLiteral("INSERT INTO worker VALUES ('W01','张三','男','13800000001','一号楼'),"
                            "('W02','李四','女','13800000002','二号楼'),('W03','张三丰','男','13800000003','三号楼')"));
        exec(QStringLiteral("INSERT INTO record VALUES ('W01','B001','2026-12-01'),('W02','B003','2026-12-02')"));
        exec(QStringLiteral("INSERT INTO reader VALUES ('R01','王五','财务部','13900000001')"));
    }

    // Starts the desk and logs in with an account of the level.
    MainWindow* startAs(int level)
    {
        if (level != 4)
            addAccount(accountName(level), QStringLiteral("pw"), level);
        startDesk();
        return loginAs(level);
    }

    // "退出程序", then a login with an account of the level.
    MainWindow* logOutAndLogInAs(int level)
    {
        click(button(QStringLiteral("xpcmdbutton14")));
        if (level != 4 && rows(QStringLiteral("select 1 from user_table where 登录名=?"), {accountName(level)}).isEmpty())
            addAccount(accountName(level), QStringLiteral("pw"), level);
        return loginAs(level);
    }

    MainWindow* main() const { return m_main; }
    DataGrid* grid() const { return child<DataGrid>(m_main, QStringLiteral("DataGrid1")); }
    QTabBar* tabs() const { return child<QTabBar>(m_main, QStringLiteral("TabStrip1")); }
    QLineEdit* searchBox() const { return child<QLineEdit>(m_main, QStringLiteral("Text1")); }
    xpcmdbutton* button(const QString& name) const { return child<xpcmdbutton>(m_main, name); }
    QRadioButton* option(int n) const { return child<QRadioButton>(m_main, QStringLiteral("Option%1").arg(n)); }

    void clickTab(int number, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(tabs(), button, {}, tabs()->tabRect(number - 1).center());
    }

    // What a widget gets from a double-click: a click, then the second press
    // as a double-click event, and its release.
    static void doubleClick(QWidget* widget, QPoint at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    }

    // Moves the keyboard focus from the tab strip into the grid by Tab.
    void tabIntoGrid()
    {
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        tabs()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(tabs(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid());
    }

    void clickGridRow(int number, Qt::KeyboardModifiers modifiers = {})
    {
        const QModelIndex cell = grid()->model()->index(number - 1, 1);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, grid()->visualRect(cell).center());
    }

    // Runs a line of steps as a person would: "tab2" clicks a tab ("rtab2"
    // with the right button, "mtab2" the middle one, "dtab2" double-clicks
    // it), "opt3" an option, "cmd5" a command-bar button, "next" and "prev"
    // the navigation, "close" closes the message window; in the grid,
    // "focus" tabs into it, "row3" clicks its third row, "ctl3" ctrl-clicks
    // it, "below" clicks the empty space under the last row.
    void runSteps(const QString& steps)
    {
        const QRegularExpression stepPattern(QStringLiteral("^([a-z]+)(\\d*)$"));
        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch match = stepPattern.match(step);
            const QString verb = match.captured(1);
            const int n = match.captured(2).toInt();
            if (verb == QLatin1String("tab"))
                clickTab(n);
            else if (verb == QLatin1String("rtab"))
                clickTab(n, Qt::RightButton);
            else if (verb == QLatin1String("mtab"))
                clickTab(n, Qt::MiddleButton);
            else if (verb == QLatin1String("dtab"))
                doubleClick(tabs(), tabs()->tabRect(n - 1).center());
            else if (verb == QLatin1String("opt"))
                QTest::mouseClick(option(n), Qt::LeftButton, {}, QPoint(6, option(n)->height() / 2));
            else if (verb == QLatin1String("cmd"))
                click(button(QStringLiteral("xpcmdbutton%1").arg(n)));
            else if (verb == QLatin1String("next"))
                click(button(QStringLiteral("Command2")));
            else if (verb == QLatin1String("prev"))
                click(button(QStringLiteral("Command1")));
            else if (verb == QLatin1String("close"))
                closeMessages();
            else if (verb == QLatin1String("focus"))
                tabIntoGrid();
            else if (verb == QLatin1String("row"))
                clickGridRow(n);
            else if (verb == QLatin1String("ctl"))
                clickGridRow(n, Qt::ControlModifier);
            else if (verb == QLatin1String("below"))
                QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(20, grid()->viewport()->height() - 4));
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

    // The grid's first two headings, e.g. "图书编码,图书名称".
    QString gridHeadings() const
    {
        auto* model = grid()->model();
        QStringList headings;
        for (int c = 0; c < qMin(2, model->columnCount()); ++c)
            headings << model->headerData(c, Qt::Horizontal).toString();
        return headings.join(QLatin1Char(','));
    }

    // The grid's first column, top to bottom.
    QString gridFirstColumn() const
    {
        auto* model = grid()->model();
        QStringList values;
        for (int r = 0; r < model->rowCount(); ++r)
            values << model->index(r, 0).data().toString();
        return values.join(QLatin1Char(','));
    }

    // The row the grid highlights, or -1 for none.
    int gridSelectedRow() const
    {
        const auto rows = grid()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    // The row of the grid's cell cursor, or -1 for none.
    int gridCursorRow() const { return grid()->currentIndex().isValid() ? grid()->currentIndex().row() : -1; }

    QString optionCaptions() const { return option(1)->text() + QLatin1Char('/') + option(2)->text(); }

private:
    static QString accountName(int level) { return QStringLiteral("level%1").arg(level); }

    MainWindow* loginAs(int level)
    {
        m_main = nullptr;
        if (level == 4)
            loginAsAdmin();
        else
            login(accountName(level), QStringLiteral("pw"));
        auto* window = Forms::ifLoaded<MainWindow>();
        if (window && window->isVisible())
            m_main = window;
        return m_main;
    }

    MainWindow* m_main = nullptr;
};

/*
 * Checks the main window after a login at a given level, through MainWindowFixture helpers such as
 * startAs, runSteps, grid, tabs and option. runSteps takes space-separated tokens that click tabs,
 * table commands and the previous and next buttons, and the tests then compare several things
 * against the database and Database::CurrentTable: the grid headings, the row count, the option
 * captions and the selected tab. Other tests walk the recordset past both ends and check that the
 * grid highlight follows the current row. The remaining tests check that the grid changes nothing
 * in the table, that each tool-window button opens one instance, that the clock follows the
 * locale, and that the minimise button works.
 */
#include "desk/MainWindowFixture.h"

#include "controls/xptopbuttons.h"
#include "desk/AboutWindow.h"
#include "desk/AccountWindow.h"
#include "desk/BookRecordWindow.h"
#include "desk/HelpWindow.h"
#include "desk/LendingWindow.h"
#include "desk/MessageWindow.h"
#include "desk/ReturnsWindow.h"
#include "desk/StaffRecordWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWheelEvent>

class MainWindowTest : public MainWindowFixture
{
    Q_OBJECT

private slots:
    // headings joins the first two grid column titles with a comma. selectedTab is 1-based, and
    // loads counts modelReset signals on the grid model after login.
    void tabsAndTableCommands_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("headings");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<int>("selectedTab");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("loads"); // times the grid was given a table

        const QString books = QStringLiteral("图书编码,图书名称");
        const QString staff = QStringLiteral("工号,姓名");
        const QString loans = QStringLiteral("工号,图书编码");
        const QString readers = QStringLiteral("读者编号,姓名");
        const QString refused = QStringLiteral("对不起，您没有查阅的权限！");
        // The load made by the login itself happens before the spy is attached, so it is not
        // counted.
        QTest::newRow("after login") << 4 << "" << books << "book" << "书号/书名" << 1 << "" << 0;
        QTest::newRow("staff tab") << 4 << "tab2" << staff << "worker" << "工号/姓名" << 2 << "" << 1;
        QTest::newRow("loans tab") << 4 << "tab3" << loans << "record" << "书号/工号" << 3 << "" << 1;
        QTest::newRow("back to the book tab") << 4 << "tab3 tab1" << books << "book" << "书号/书名" << 1 << "" << 2;
        QTest::newRow("staff tab at level 2") << 2 << "tab2" << staff << "worker" << "工号/姓名" << 2 << "" << 1;
        QTest::newRow("staff tab at level 3") << 3 << "tab2" << staff << "worker" << "工号/姓名" << 2 << "" << 1;
        // A refused staff tab still moves the tab bar to tab 2, but the book table stays and
        // nothing is loaded.
        QTest::newRow("staff tab refused at level 1") << 1 << "tab2" << books << "book" << "书号/书名" << 2 << refused
                                                      << 0;
        QTest::newRow("loans tab at level 1") << 1 << "tab3" << loans << "record" << "书号/工号" << 3 << "" << 1;
        QTest::newRow("refusal after the loans tab") << 1 << "tab3 tab2" << loans << "record" << "书号/工号" << 2
                                                     << refused << 1;
        // The book command loads the book table but keeps the loans tab and its option captions.
        // The loads add up to 2: one for tab3 and one for cmd5.
        QTest::newRow("book command keeps the loans tab") << 4 << "tab3 cmd5" << books << "book" << "书号/工号" << 3
                                                          << "" << 2;
        QTest::newRow("loans command") << 1 << "cmd6" << loans << "record" << "书号/书名" << 1 << "" << 1;
        QTest::newRow("staff command") << 2 << "cmd7" << staff << "worker" << "书号/书名" << 1 << "" << 1;
        // At level 1 the staff command is disabled, so the click loads nothing.
        QTest::newRow("staff command is off at level 1") << 1 << "cmd7" << books << "book" << "书号/书名" << 1 << ""
                                                         << 0;
        QTest::newRow("reader command at level 1") << 1 << "cmd15" << readers << "reader" << "书号/书名" << 1 << ""
                                                   << 1;
        // Clicking the already-selected tab still reloads its table. cmd15 and then tab1 give 2
        // loads and end on book.
        QTest::newRow("selected tab clicked again") << 4 << "cmd15 tab1" << books << "book" << "书号/书名" << 1 << ""
                                                    << 2;
        // tab2 loads worker, cmd6 loads record while the tab stays on 2, and tab2 again loads
        // worker, giving 3 loads.
        QTest::newRow("staff tab clicked again") << 3 << "tab2 cmd6 tab2" << staff << "worker" << "工号/姓名" << 2
                                                 << "" << 3;
        // Only a left click is a tab click; a double-click is one click.
        QTest::newRow("right click on another tab") << 4 << "rtab3" << books << "book" << "书号/书名" << 1 << "" << 0;
        QTest::newRow("middle click on another tab") << 4 << "mtab2" << books << "book" << "书号/书名" << 1 << "" << 0;
        // A right click on the selected tab does not reload it, so the reader table loaded by
        // cmd15 stays.
        QTest::newRow("right click on the selected tab") << 4 << "cmd15 rtab1" << readers << "reader" << "书号/书名"
                                                         << 1 << "" << 1;
        QTest::newRow("middle click on the selected tab") << 4 << "tab3 mtab3" << loans << "record" << "书号/工号" << 3
                                                          << "" << 1;
        // The "close" token closes the refusal message, so the empty message checks that the right
        // click itself shows nothing.
        QTest::newRow("right click on the refused staff tab") << 1 << "tab2 close rtab2" << books << "book"
                                                              << "书号/书名" << 2 << "" << 0;
        QTest::newRow("double click on another tab") << 4 << "dtab3" << loans << "record" << "书号/工号" << 3 << ""
                                                     << 1;
        // A double click counts as one tab click. cmd6 and then dtab1 give 2 loads and end on
        // book.
        QTest::newRow("double click on the selected tab") << 4 << "cmd6 dtab1" << books << "book" << "书号/书名" << 1
                                                          << "" << 2;
        QTest::newRow("double click on the staff tab at level 1") << 1 << "dtab2" << books << "book" << "书号/书名"
                                                                  << 2 << refused << 0;
    }

    void tabsAndTableCommands()
    {
        QFETCH(int, level);
        QFETCH(QString, steps);
        QFETCH(QString, headings);
        QFETCH(QString, table);
        QFETCH(QString, captions);
        QFETCH(int, selectedTab);
        QFETCH(QString, message);
        QFETCH(int, loads);

        addSampleRows();
        QVERIFY(startAs(level));
        // The spy is created after startAs, so only loads caused by the steps are counted.
        QSignalSpy gridLoads(grid()->model(), &QAbstractItemModel::modelReset);
        runSteps(steps);

        QCOMPARE(gridHeadings(), headings);
        // The grid must show every row of the expected table, counted straight from the database.
        QCOMPARE(grid()->model()->rowCount(), rows(QStringLiteral("select count(*) from ") + table).at(0).at(0).toInt());
        QCOMPARE(Database::CurrentTable, table);
        QCOMPARE(optionCaptions(), captions);
        QCOMPARE(option(3)->text(), QStringLiteral("出版社"));
        QCOMPARE(option(4)->text(), QStringLiteral("作者"));
        QCOMPARE(tabs()->currentIndex() + 1, selectedTab);
        QCOMPARE(lastMessage(), message);
        if (!message.isEmpty())
            QVERIFY(messageIconVisible(MessageIcon::error));
        // The main window's recordset and Database::CurrentRecordset must be the same pointer
        // after every path.
        QCOMPARE(main()->windowRecordset(), Database::CurrentRecordset);
        QCOMPARE(gridLoads.size(), loads);
    }

    void refusedStaffTabLeavesEverythingAsItWas()
    {
        addSampleRows();
        QVERIFY(startAs(1));
        // This puts the recordset on the loans table, with option 2 chosen and the position moved
        // one step to 1, before the refused click.
        runSteps(QStringLiteral("tab3 opt2 next"));
        type(searchBox(), QStringLiteral("W0"));
        const RecordsetPtr shown = main()->windowRecordset();
        const ConnectionPtr connection = Database::DbConnection;

        clickTab(2);

        QCOMPARE(lastMessage(), QStringLiteral("对不起，您没有查阅的权限！"));
        QVERIFY(messageIconVisible(MessageIcon::error));
        // The tab bar itself moves to the staff tab at index 1. Everything below shows the loans
        // state unchanged.
        QCOMPARE(tabs()->currentIndex(), 1);
        QCOMPARE(main()->windowRecordset(), shown);
        QCOMPARE(Database::CurrentRecordset, shown);
        QCOMPARE(shown->position(), 1);
        QCOMPARE(gridSelectedRow(), 1);
        QCOMPARE(gridHeadings(), QStringLiteral("工号,图书编码"));
        QCOMPARE(Database::CurrentTable, QStringLiteral("record"));
        QCOMPARE(optionCaptions(), QStringLiteral("书号/工号"));
        QVERIFY(option(2)->isChecked());
        QCOMPARE(main()->searchField(), QStringLiteral("[工号]"));
        QCOMPARE(searchBox()->text(), QStringLiteral("W0"));
        QVERIFY(button("Command1")->isEnabled());
        QVERIFY(button("Command2")->isEnabled());
        // Only the connection is new: the click opens it before it looks at the tab.
        QVERIFY(Database::DbConnection != connection);
    }

    void tableLoadsKeepOptionsSearchBoxAndNavigation()
    {
        addSampleRows();
        QVERIFY(startAs(4));
        // The options and search text chosen on the book table must survive the four later table
        // loads.
        runSteps(QStringLiteral("opt1 opt4"));
        type(searchBox(), QStringLiteral("数据"));
        runSteps(QStringLiteral("tab2 cmd6 tab3 cmd15"));
        QVERIFY(option(1)->isChecked());
        QVERIFY(option(4)->isChecked());
        QCOMPARE(main()->searchField(), QStringLiteral("[作者]"));
        QCOMPARE(searchBox()->text(), QStringLiteral("数据"));
        QCOMPARE(button("Command4")->Caption(), QStringLiteral("查  询"));
        QVERIFY(button("Command1")->isEnabled());
    }

    // A wheel step of -120 over the tab bar must neither change the tab nor load another
    // recordset.
    void wheelOverTheTabsLoadsNothing()
    {
        addSampleRows();
        QVERIFY(startAs(4));
        const RecordsetPtr shown = main()->windowRecordset();
        const QPointF at = tabs()->tabRect(0).center();
        QWheelEvent wheel(at, tabs()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(tabs(), &wheel);
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(main()->windowRecordset(), shown);
    }

    // On an empty table, the first click on either button already gives the end message, unlike
    // the walk below, where the first step past an end is silent.
    void navigationOnAnEmptyTable_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("上一条") << "Command1" << "已经到达第一条记录了！";
        QTest::newRow("下一条") << "Command2" << "已经到达最后一条记录了！";
    }

    void navigationOnAnEmptyTable()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        QVERIFY(startAs(4));
        QCOMPARE(grid()->model()->rowCount(), 0);
        click(this->button(button));
        QCOMPARE(lastMessage(), message);
        QVERIFY(messageIconVisible(MessageIcon::info));
    }

    // With five sample rows, the position runs from -1 before the first row to 5 after the last,
    // and the highlight is -1 at either end.
    void navigationAcrossBothEnds()
    {
        addSampleRows();
        QVERIFY(startAs(4));
        const RecordsetPtr shown = main()->windowRecordset();
        QCOMPARE(gridSelectedRow(), 0);

        struct Step
        {
            const char* step;
            int position; // of the recordset; -1 before the first row, 5 after the last
            int highlighted;
            const char* message;
        };
        const Step walk[] = {
            {"prev", -1, -1, ""}, // onto BOF without a message
            {"prev", -1, -1, "已经到达第一条记录了！"},
            {"next", 0, 0, ""},
            {"next next next next", 4, 4, ""},
            {"next", 5, -1, ""}, // onto EOF without a message
            {"next", 5, -1, "已经到达最后一条记录了！"},
            {"prev", 4, 4, ""},
        };
        for (const Step& s : walk) {
            // Closing messages before each step makes lastMessage report only what that step
            // showed.
            closeMessages();
            runSteps(QString::fromLatin1(s.step));
            QCOMPARE(shown->position(), s.position);
            QCOMPARE(gridSelectedRow(), s.highlighted);
            QCOMPARE(lastMessage(), QString::fromUtf8(s.message));
            if (*s.message)
                QVERIFY(messageIconVisible(MessageIcon::info));
        }
    }

    // After "prev" leaves the recordset before the first row, a focus-in on the grid must not move
    // it onto a row. A second "prev" then still gives the first-record message.
    void gridTakingTheFocusMovesNothing()
    {
        addSampleRows();
        QVERIFY(startAs(4));
        runSteps(QStringLiteral("prev"));
        QCOMPARE(main()->windowRecordset()->position(), -1);
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(grid(), &focusIn);
        QCOMPARE(main()->windowRecordset()->position(), -1);
        runSteps(QStringLiteral("prev"));
        QCOMPARE(lastMessage(), QStringLiteral("已经到达第一条记录了！"));
    }

    void clickingARowMakesItCurrent()
    {
        addSampleRows();
        QVERIFY(startAs(4));
        // Row index 2 is the third row, so clicking it makes position 2, and "next" moves to
        // position 3, whose book code is B004.
        const QModelIndex cell = grid()->model()->index(2, 1);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(cell).center());
        QCOMPARE(main()->windowRecordset()->position(), 2);
        runSteps(QStringLiteral("next"));
        QCOMPARE(main()->windowRecordset()->field(QStringLiteral("图书编码")).toString(), QStringLiteral("B004"));
        QCOMPARE(gridSelectedRow(), 3);
    }

    void gridHighlightIsTheCurrentRow_data()
    {
        // In these steps, rowN and ctlN click and ctrl-click the Nth row counting from 1, "below"
        // clicks under the last row, and "focus" tabs into the grid.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("position"); // of the recordset at the end

        const QString bof = QStringLiteral("prev ");
        const QString eof = QStringLiteral("next next next next next ");
        QTest::newRow("Tab in at BOF") << bof + "focus" << -1;
        QTest::newRow("Tab in at BOF, click the first row") << bof + "focus row1" << 0;
        QTest::newRow("Tab in at BOF, click the first row, 下一条") << bof + "focus row1 next" << 1;
        QTest::newRow("Tab in at BOF, 下一条") << bof + "focus next" << 0;
        QTest::newRow("Tab in at BOF, ctrl-click the first row") << bof + "focus ctl1" << 0;
        QTest::newRow("Tab in at EOF") << eof + "focus" << 5;
        QTest::newRow("Tab in at EOF, click the first row") << eof + "focus row1" << 0;
        QTest::newRow("Tab in at EOF, 上一条") << eof + "focus prev" << 4;
        QTest::newRow("click below the last row at BOF") << bof + "below" << -1;
        QTest::newRow("click below the last row at EOF") << eof + "below" << 5;
        // row3 makes position 2, and a click below the last row leaves it there.
        QTest::newRow("click below the last row") << "row3 below" << 2;
        QTest::newRow("ctrl-click the highlighted row") << "row3 ctl3" << 2;
        // Five "next" steps reach EOF, and ctrl-clicking row 2 then makes position 1.
        QTest::newRow("ctrl-click another row at EOF") << eof + "ctl2" << 1;
        QTest::newRow("Tab in after a click") << "row4 focus" << 3;
    }

    void gridHighlightIsTheCurrentRow()
    {
        QFETCH(QString, steps);
        QFETCH(int, position);
        addSampleRows();
        QVERIFY(startAs(4));
        const RecordsetPtr shown = main()->windowRecordset();
        // After each token, both the selection and the cursor row must equal the current row, or
        // -1 when the recordset has no current row.
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            runSteps(step);
            const int currentRow = shown->hasCurrentRow() ? shown->position() : -1;
            QCOMPARE(gridSelectedRow(), currentRow);
            QCOMPARE(gridCursorRow(), currentRow);
        }
        QCOMPARE(shown->position(), position);
    }

    void gridChangesNothingInTheTable()
    {
        addSampleRows();
        QVERIFY(startAs(4));
        const auto before = rows(QStringLiteral("select * from book"));
        const QModelIndex cell = grid()->model()->index(0, 1);
        // It tries a double-click, F2, typing, Return and Delete on the grid, and afterwards the
        // table rows, the row count and the first row's title must be unchanged.
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(cell).center());
        QTest::keyClick(grid(), Qt::Key_F2);
        QTest::keyClicks(grid(), QStringLiteral("X"));
        QTest::keyClick(grid(), Qt::Key_Return);
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(rows(QStringLiteral("select * from book")), before);
        QCOMPARE(grid()->model()->rowCount(), before.size());
        QCOMPARE(cell.data().toString(), QStringLiteral("关系 数据库 原理"));
        QVERIFY(!(cell.flags() & Qt::ItemIsEditable));
    }

    void gridRowsHaveOneFixedHeight()
    {
        QVERIFY(startAs(4));
        // Only row 0's resize mode is checked, as a sample of all rows.
        QCOMPARE(grid()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    }

    void toolWindowCommandsOpenOneInstance_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("借书") << "xpcmdbutton1" << "LendingWindow";
        QTest::newRow("还书") << "xpcmdbutton2" << "ReturnsWindow";
        QTest::newRow("图书录入") << "xpcmdbutton3" << "BookRecordWindow";
        QTest::newRow("职工录入") << "xpcmdbutton4" << "StaffRecordWindow";
        QTest::newRow("账号设置") << "xpcmdbutton8" << "AccountWindow";
        QTest::newRow("使用帮助") << "xpcmdbutton12" << "HelpWindow";
        QTest::newRow("关于软件") << "xpcmdbutton13" << "AboutWindow";
    }

    // A second click on the same button must reuse the one window, restore it from minimised, and
    // leave the main window and its recordset in place.
    void toolWindowCommandsOpenOneInstance()
    {
        QFETCH(QString, button);
        QFETCH(QString, windowClass);
        QVERIFY(startAs(4));
        const RecordsetPtr shown = main()->windowRecordset();

        click(this->button(button));
        QList<QWidget*> opened = windowsOf(windowClass);
        QCOMPARE(opened.size(), 1);
        QWidget* window = opened.first();
        QVERIFY(window->isVisible());
        // Each keeps a taskbar entry, which shows the desk's icon.
        for (QWidget* shown : {window, static_cast<QWidget*>(main())})
            QCOMPARE(shown->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});

        window->setWindowState(Qt::WindowMinimized);
        click(this->button(button));
        QCOMPARE(windowsOf(windowClass), opened);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isMinimized());
        QVERIFY(main()->isVisible());
        QCOMPARE(main()->windowRecordset(), shown);
    }

    void clockShowsDateAndTimeFromTheFirstTick_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format"); // what a person of that locale reads
        // Each format is the date-time text that locale's default short form is expected to give.
        QTest::newRow("zh_CN") << "zh_CN" << "yyyy/M/d HH:mm:ss";
        QTest::newRow("en_US") << "en_US" << "M/d/yy h:mm:ss AP";
    }

    void clockShowsDateAndTimeFromTheFirstTick()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // The guard restores the previous default locale even when a check below fails.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });

        // The clock shows whole seconds: the time it shows lies between the
        // second the desk started in and the second it is read in.
        const qint64 started = QDateTime::currentSecsSinceEpoch();
        startDesk();
        auto* main = Forms::ifLoaded<MainWindow>();
        auto* clock = child<QLabel>(main, "Label3");
        // Before the first tick, the label still shows its placeholder text.
        QCOMPARE(clock->text(), QStringLiteral("Label3"));
        // The first tick comes after a second; only a clock that never ticks
        // reaches the limit.
        QTRY_VERIFY_WITH_TIMEOUT(clock->text() != QStringLiteral("Label3"), 30000);
        const qint64 read = QDateTime::currentSecsSinceEpoch();
        // The text is parsed back with the same locale and format, so a clock using another format
        // fails the validity check.
        QDateTime shown = QLocale(locale).toDateTime(clock->text(), format);
        QVERIFY2(shown.isValid(), qPrintable(clock->text()));
        if (!format.contains(QLatin1String("yyyy")))
            shown = shown.addYears(100); // a two-digit year reads as 19xx
        // The started and read values are whole seconds, so a clock showing whole seconds must
        // fall within them inclusive.
        QVERIFY2(started <= shown.toSecsSinceEpoch() && shown.toSecsSinceEpoch() <= read, qPrintable(clock->text()));
    }

    void minimiseButton()
    {
        QVERIFY(startAs(4));
        // xptopbuttons2 is the main window's minimise button.
        click(child<xptopbuttons>(main(), "xptopbuttons2"));
        QVERIFY(main()->isMinimized());
    }

private:
    // This collects visible top-level widgets whose meta-object class name equals the given name,
    // so hidden or already closed windows are not counted.
    static QList<QWidget*> windowsOf(const QString& className)
    {
        QList<QWidget*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && QString::fromLatin1(widget->metaObject()->className()) == className)
                found << widget;
        }
        return found;
    }
};

// QTEST_MAIN runs each private slot of MainWindowTest, once per row of its _data slot.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

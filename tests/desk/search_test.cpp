/*
 * Drives the main window's search through MainWindowFixture: each test logs in at a level, runs
 * named steps such as options, tabs, commands and navigation, presses the search button, then
 * checks the grid, the last message and its icon, and the state left behind. The button takes two
 * presses: from its idle caption one press only arms it, and the armed press either searches or
 * refuses. The search helper handles both cases. The data-driven test also checks that a search
 * leaves the current table, tab and panel option as they were, and that a search that ran clears
 * the box and options 1 and 2.
 */
#include "desk/MainWindowFixture.h"

#include "desk/MessageWindow.h"

class SearchTest : public MainWindowFixture
{
    Q_OBJECT

private:
    // Command4 is the search button, and its caption tells the idle state from the armed one.
    xpcmdbutton* searchButton() const { return button(QStringLiteral("Command4")); }

    // Types the text and presses the search button until it has searched or refused.
    void search(const QString& text)
    {
        type(searchBox(), text);
        // Only the idle caption needs the extra arming press. When a refused press has left the
        // button armed, one click is enough to search.
        if (searchButton()->Caption() == QStringLiteral("查  询"))
            click(searchButton());
        click(searchButton());
    }

    // "on" or "off" for both navigation buttons, "split" if they differ.
    QString navigation() const
    {
        const bool previous = button(QStringLiteral("Command1"))->isEnabled();
        const bool next = button(QStringLiteral("Command2"))->isEnabled();
        // Equal states give "on" or "off". For example, previous enabled and next disabled gives
        // "split".
        return previous != next ? QStringLiteral("split") : previous ? QStringLiteral("on") : QStringLiteral("off");
    }

private slots:
    void init()
    {
        MainWindowFixture::init();
        // Every test starts from the sample rows, which the data below shows as books B001 to B005
        // and staff W01 to W03.
        addSampleRows();
    }

    void search_data()
    {
        // level goes to startAs, steps is a space-separated list for runSteps, grid and message
        // are compared as strings, and an icon of -1 skips the icon check.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("grid"); // first column of the grid afterwards
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");

        const QString books = QStringLiteral("B001,B002,B003,B004,B005");
        const QString staff = QStringLiteral("W01,W02,W03");
        const QString chooseField = QStringLiteral("请选择查询项!");
        const QString noRows = QStringLiteral("对不起，没有你要的记录!");
        // Besides skipping the icon check, none marks a row where the search ran and found rows.
        const int none = -1;
        const int notice = int(MessageIcon::notice);
        const int error = int(MessageIcon::error);

        // These rows expect opt2 and opt4 to match a pattern on the untrimmed text, and opt3 to
        // compare for equality with the trimmed text. For example, "数据库" finds B001 and B003, but
        // with blanks at both ends it finds only B001.
        QTest::newRow("title by pattern") << 4 << "opt2" << "数据库" << "B001,B003" << "" << none;
        QTest::newRow("pattern keeps the blanks at both ends") << 4 << "opt2" << " 数据库 " << "B001" << "" << none;
        QTest::newRow("publisher equal to the trimmed text") << 4 << "opt3" << "  清华大学出版社 " << "B003" << ""
                                                             << none;
        QTest::newRow("equality is not a pattern") << 4 << "opt3" << "清华" << "" << noRows << error;
        // With opt3 then opt1, the code is compared for equality with the trimmed text, so " b001
        // " finds B001 despite its case. opt1 alone matches a pattern that keeps the blanks and
        // finds nothing.
        QTest::newRow("both groups: code compared for equality") << 4 << "opt3 opt1" << " b001 " << "B001" << ""
                                                                 << none;
        QTest::newRow("code by pattern keeps the blanks") << 4 << "opt1" << " b001 " << "" << noRows << error;
        QTest::newRow("blanks only by pattern") << 4 << "opt2" << " " << "B001,B004" << "" << none;
        QTest::newRow("blanks only by equality") << 4 << "opt3" << "   " << "B005" << "" << none;
        // The apostrophe finds B004 both ways, so it reaches the query as part of the text.
        QTest::newRow("apostrophe by pattern") << 4 << "opt2" << "O'Reilly" << "B004" << "" << none;
        QTest::newRow("apostrophe by equality") << 4 << "opt3" << "O'Reilly" << "B004" << "" << none;
        // A typed % or _ keeps its pattern meaning rather than being matched literally.
        QTest::newRow("typed percent matches any run") << 4 << "opt2" << "关系%原理" << "B001" << "" << none;
        QTest::newRow("typed underscore matches one character") << 4 << "opt2" << "算_导论" << "B002" << "" << none;
        QTest::newRow("author") << 4 << "opt4" << "王珊" << "B001,B003" << "" << none;
        // Refused rows leave the grid showing the full list and show the notice icon.
        QTest::newRow("no option chosen") << 4 << "" << "数据库" << books << chooseField << notice;
        QTest::newRow("empty search box") << 4 << "opt2" << "" << books << "请输入查询内容！" << notice;
        // opt2 chosen on the book tab does not carry over to tab2. The next row shows that
        // choosing it after the switch works.
        QTest::newRow("book field kept on the staff tab") << 4 << "opt2 tab2" << "张" << staff << chooseField << notice;
        QTest::newRow("staff name") << 4 << "tab2 opt2" << "张" << "W01,W03" << "" << none;
        QTest::newRow("staff tab with only publisher clicked") << 4 << "tab2 opt3" << "张" << staff << chooseField
                                                               << notice;
        QTest::newRow("loans by staff number") << 4 << "tab3 opt2" << "W02" << "W02" << "" << none;
        QTest::newRow("loans by book code, equal") << 4 << "tab3 opt3 opt1" << "B001" << "W01" << "" << none;
        // After cmd15 the grid holds R01, and the search is refused with chooseField even though
        // opt1 was chosen.
        QTest::newRow("reader is not searched") << 4 << "opt1 cmd15" << "R01" << "R01" << chooseField << notice;
        QTest::newRow("book field after the staff command") << 4 << "opt1 cmd7" << "W01" << staff << chooseField
                                                            << notice;
        // At level 1, after tab2 the grid still shows the books and opt1 is refused. On tab3, opt1
        // with B003 lists W02.
        QTest::newRow("level 1: staff fields after the refused tab") << 1 << "tab2 opt1" << "B001" << books
                                                                     << chooseField << notice;
        QTest::newRow("level 1: loans tab") << 1 << "tab3 opt1" << "B003" << "W02" << "" << none;
    }

    void search()
    {
        QFETCH(int, level);
        QFETCH(QString, steps);
        QFETCH(QString, text);
        QFETCH(QString, grid);
        QFETCH(QString, message);
        QFETCH(int, icon);

        QVERIFY(startAs(level));
        runSteps(steps);
        closeMessages();
        // These values are taken after the steps and before the search, so the checks below can
        // show that the search changed none of them.
        const QString tableBefore = Database::CurrentTable;
        const int tabBefore = tabs()->currentIndex();
        // Options 3 and 4 count together as the panel option, so only whether either is checked is
        // compared.
        const bool panelOptionBefore = option(3)->isChecked() || option(4)->isChecked();

        search(text);

        QCOMPARE(gridFirstColumn(), grid);
        QCOMPARE(lastMessage(), message);
        if (icon >= 0)
            QVERIFY(messageIconVisible(MessageIcon(icon)));
        QCOMPARE(Database::CurrentTable, tableBefore);
        QCOMPARE(tabs()->currentIndex(), tabBefore);
        QCOMPARE(option(3)->isChecked() || option(4)->isChecked(), panelOptionBefore);

        // The "no records" message with its error icon still counts as a search that ran. Every
        // other message means the press was refused.
        const bool searched = icon < 0 || message == QStringLiteral("对不起，没有你要的记录!");
        // A search that ran returns the caption to idle, and a refusal leaves it armed.
        QCOMPARE(searchButton()->Caption(), searched ? QStringLiteral("查  询") : QStringLiteral("确  定"));
        if (searched) {
            QCOMPARE(searchBox()->text(), QString());
            QVERIFY(!option(1)->isChecked() && !option(2)->isChecked());
            // Found rows give navigation "on" and a window recordset. No rows give "off" and a
            // null recordset, and Database::CurrentRecordset mirrors the window's recordset in
            // both cases.
            QCOMPARE(navigation(), icon < 0 ? QStringLiteral("on") : QStringLiteral("off"));
            QCOMPARE(main()->windowRecordset() != nullptr, icon < 0);
            QCOMPARE(Database::CurrentRecordset, main()->windowRecordset());
        } else {
            // A refusal keeps the typed text and leaves navigation on.
            QCOMPARE(searchBox()->text(), text);
            QCOMPARE(navigation(), QStringLiteral("on"));
        }
    }

    void firstPressOnlyArms()
    {
        QVERIFY(startAs(4));
        const RecordsetPtr shown = main()->windowRecordset();
        click(searchButton());
        QCOMPARE(searchButton()->Caption(), QStringLiteral("确  定"));
        // No message window is loaded, which shows the first press neither searched nor refused.
        QVERIFY(!Forms::isLoaded<MessageWindow>());
        QCOMPARE(main()->windowRecordset(), shown);
    }

    void emptyBoxPutsTheFocusInIt()
    {
        QVERIFY(startAs(4));
        runSteps(QStringLiteral("opt2"));
        // Focus is moved away first, so the check below shows the refusal moved it into the box.
        button(QStringLiteral("Command1"))->setFocus();
        search(QString());
        QCOMPARE(lastMessage(), QStringLiteral("请输入查询内容！"));
        QCOMPARE(main()->focusWidget(), searchBox());
    }

    void longestSearchTextStillSearches()
    {
        QVERIFY(startAs(4));
        runSteps(QStringLiteral("opt2"));
        // This press arms the button before the text is inserted, so the single click further down
        // searches.
        click(searchButton());
        // Pasted, as nobody types this much.
        searchBox()->insert(QString(MainWindow::kSearchTextLimit + 500, QChar(0x9F98)));
        // The box cuts the text to kSearchTextLimit characters, and at that length the search
        // still runs and finds nothing.
        QCOMPARE(searchBox()->text().size(), MainWindow::kSearchTextLimit);
        click(searchButton());
        QCOMPARE(lastMessage(), QStringLiteral("对不起，没有你要的记录!"));
    }

    void refusedPressStaysArmedSoTheNextOneSearches()
    {
        QVERIFY(startAs(4));
        click(searchButton());
        // No option is chosen, so this press is refused. The button stays armed, so the later
        // single click searches.
        click(searchButton());
        QCOMPARE(lastMessage(), QStringLiteral("请选择查询项!"));
        runSteps(QStringLiteral("opt4"));
        type(searchBox(), QStringLiteral("科尔曼"));
        click(searchButton());
        QCOMPARE(gridFirstColumn(), QStringLiteral("B002"));
        QCOMPARE(searchButton()->Caption(), QStringLiteral("查  询"));
    }

    void nothingFoundKeepsNavigationOffUntilASearchFindsRows()
    {
        QVERIFY(startAs(4));
        runSteps(QStringLiteral("opt2"));
        search(QStringLiteral("不存在的书"));
        QCOMPARE(lastMessage(), QStringLiteral("对不起，没有你要的记录!"));
        QVERIFY(messageIconVisible(MessageIcon::error));
        QCOMPARE(grid()->model()->rowCount(), 0);
        QVERIFY(!Database::CurrentRecordset);
        QVERIFY(!main()->windowRecordset());
        QCOMPARE(navigation(), QStringLiteral("off"));

        closeMessages();
        // With no recordset, none of these steps shows a message. The grid returns to the full
        // book list while navigation stays off.
        runSteps(QStringLiteral("prev next tab3 tab1 cmd6 cmd5"));
        QVERIFY(!Forms::isLoaded<MessageWindow>());
        QCOMPARE(gridFirstColumn(), QStringLiteral("B001,B002,B003,B004,B005"));
        QCOMPARE(navigation(), QStringLiteral("off"));

        runSteps(QStringLiteral("opt1"));
        // The pattern "B00" on the code matches all five books, so navigation turns back on.
        search(QStringLiteral("B00"));
        QCOMPARE(gridFirstColumn(), QStringLiteral("B001,B002,B003,B004,B005"));
        QCOMPARE(navigation(), QStringLiteral("on"));
    }

    void repeatedPressNeedsAnOptionUnlessAPanelOptionStays()
    {
        QVERIFY(startAs(4));
        runSteps(QStringLiteral("opt2"));
        search(QStringLiteral("数据库"));
        QCOMPARE(gridFirstColumn(), QStringLiteral("B001,B003"));
        // The earlier search cleared opt2, so this one is refused and the grid keeps B001,B003.
        search(QStringLiteral("算法"));
        QCOMPARE(lastMessage(), QStringLiteral("请选择查询项!"));
        QCOMPARE(gridFirstColumn(), QStringLiteral("B001,B003"));

        closeMessages();
        runSteps(QStringLiteral("opt4"));
        search(QStringLiteral("王"));
        QCOMPARE(gridFirstColumn(), QStringLiteral("B001,B003"));
        // Unlike options 1 and 2, the author option stays checked after a search.
        QVERIFY(option(4)->isChecked());
        // Only the author option is left selected: the next search runs with it.
        search(QStringLiteral("佚名"));
        QCOMPARE(gridFirstColumn(), QStringLiteral("B004,B005"));
        QVERIFY(!Forms::isLoaded<MessageWindow>());
    }

    void chosenFieldOutlivesALogOut()
    {
        QVERIFY(startAs(2));
        runSteps(QStringLiteral("tab2 opt2"));
        QVERIFY(logOutAndLogInAs(4));
        // A new window, where the publisher option gives no field on the staff
        // tab: the search runs on the name field chosen before the log-out.
        runSteps(QStringLiteral("tab2 opt3"));
        search(QStringLiteral("张三"));
        // An empty last message shows the search was not refused.
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(gridFirstColumn(), QStringLiteral("W01"));
    }

    void foundRowsCanBeSteppedThrough()
    {
        QVERIFY(startAs(4));
        runSteps(QStringLiteral("opt4"));
        search(QStringLiteral("王珊"));
        // The author search finds B001 and B003. One "next" selects the second row, at index 1,
        // and two more go past the end.
        runSteps(QStringLiteral("next"));
        QCOMPARE(main()->windowRecordset()->field(QStringLiteral("图书编码")).toString(), QStringLiteral("B003"));
        QCOMPARE(gridSelectedRow(), 1);
        runSteps(QStringLiteral("next next"));
        QCOMPARE(lastMessage(), QStringLiteral("已经到达最后一条记录了！"));
    }

    void onlyTheProgramsOwnNamesReachTheQuery_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::newRow("reader") << "reader" << "[姓名]";
        QTest::newRow("field of another table") << "worker" << "[图书名称]";
        QTest::newRow("injected field") << "book" << "[图书编码] = '' or 1=1 --";
        QTest::newRow("injected table") << "book; drop table book" << "[图书编码]";
    }

    void onlyTheProgramsOwnNamesReachTheQuery()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QVERIFY(startAs(4));
        // A table or field name outside the program's own set makes open_seach throw. The rows
        // cover a wrong table, a field of another table, and text appended to a name.
        QVERIFY_THROWS_EXCEPTION(std::exception, main()->open_seach(table, field, QStringLiteral("x")));
        // A count still at 5 shows the appended drop statement never reached the database.
        QCOMPARE(rows(QStringLiteral("select count(*) from book")).at(0).at(0), QStringLiteral("5"));
    }
};

QTEST_MAIN(SearchTest)
#include "search_test.moc"

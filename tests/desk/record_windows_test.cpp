#include "support/DeskTestBase.h"
#include "support/OtherDesk.h"

#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "desk/BookRecordWindow.h"
#include "desk/Forms.h"
#include "desk/MessageWindow.h"
#include "desk/StaffRecordWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <sqlite3.h>

namespace {

enum class Kind { Book, Staff };

// What a test needs to know of each window.
struct Traits
{
    QString table;
    QString key;
    QString emptyKey;
    QString keyExists;
    QString enabledWhileConfirming; // Command1..Command4, then cmdmodify or Command5
};

const Traits& traits(Kind kind)
{
    static const Traits book{QStringLiteral("book"), QStringLiteral("图书编码"), QStringLiteral("图书编号不能为空!"),
                             QStringLiteral("此书号已经存在!"), QStringLiteral("10000")};
    static const Traits staff{QStringLiteral("worker"), QStringLiteral("工号"), QStringLiteral("职工编号不能为空!"),
                              QStringLiteral("此职工编号已经存在!"), QStringLiteral("10001")};
    return kind == Kind::Book ? book : staff;
}

const QString kBottom = QStringLiteral("已经到达记录底端! ");
const QString kTop = QStringLiteral("已经到达记录顶端!");

} // namespace

Q_DECLARE_METATYPE(Kind)

class RecordWindowsTest : public DeskTestBase
{
    Q_OBJECT

private:
    Kind kind = Kind::Book;

    // Three rows, the key first; "b2" differs from "B1" in more than case.
    void seed(const QList<QStringList>& rowsToAdd = {{"B1", "one", "x1", "y1", "z1"},
                                                     {"B2", "two", "x2", "y2", "z2"},
                                                     {"B3", "three", "x3", "y3", "z3"}})
    {
        for (const auto& row : rowsToAdd)
            exec(QStringLiteral("INSERT INTO %1 VALUES (?,?,?,?,?)").arg(traits(kind).table),
                 {row[0], row[1], row[2], row[3], row[4]});
    }

    RecordWindow* open()
    {
        if (kind == Kind::Book)
            return &Forms::show<BookRecordWindow>();
        return &Forms::show<StaffRecordWindow>();
    }

    RecordWindow* loaded() const
    {
        if (kind == Kind::Book)
            return Forms::ifLoaded<BookRecordWindow>();
        return Forms::ifLoaded<StaffRecordWindow>();
    }

    QString secondField() const { return kind == Kind::Book ? QStringLiteral("图书名称") : QStringLiteral("姓名"); }

    QLineEdit* box(int n) { return child<QLineEdit>(loaded(), QStringLiteral("Text%1").arg(n)); }
    xpcmdbutton* button(const QString& name) { return child<xpcmdbutton>(loaded(), name); }
    void press(const char* name) { click(button(QString::fromLatin1(name))); }

    QStringList boxes()
    {
        QStringList texts;
        for (int n = 1; n <= 5; ++n)
            texts.append(box(n)->text());
        return texts;
    }

    bool boxesReadOnly()
    {
        for (int n = 1; n <= 5; ++n) {
            if (!box(n)->isReadOnly())
                return false;
        }
        return true;
    }

    QString enabledButtons()
    {
        QString states;
        const QString last = kind == Kind::Book ? QStringLiteral("cmdmodify") : QStringLiteral("Command5");
        for (const QString& name : {QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3"),
                                    QStringLiteral("Command4"), last})
            states += button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    QList<QStringList> tableRows()
    {
        return rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(traits(kind).table));
    }

    // The window of the current data row.
    void useKind() { kind = *static_cast<Kind*>(QTest::qData("kind", qMetaTypeId<Kind>())); }

    static void bothWindows()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("book") << Kind::Book;
        QTest::newRow("staff") << Kind::Staff;
    }

private slots:
    void init()
    {
        DeskTestBase::init();
        kind = Kind::Book;
    }

    void loadShowsFirstRow_data() { bothWindows(); }
    void loadShowsFirstRow()
    {
        useKind();
        seed();
        auto* window = open();
        QCOMPARE(boxes(), (QStringList{"B1", "one", "x1", "y1", "z1"}));
        QVERIFY(!boxesReadOnly());
        QCOMPARE(button("Command1")->Caption(), QStringLiteral("添加记录"));
        QCOMPARE(enabledButtons(), QStringLiteral("11111"));
        QCOMPARE(Database::CurrentRecordset, window->windowRecordset());
    }

    void windowFrames()
    {
        kind = Kind::Book;
        auto* book = open();
        QCOMPARE(book->windowTitle(), QStringLiteral("图书信息录入"));
        QVERIFY(book->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(book->size(), QSize(352, 273));
        QCOMPARE(child<xptopbuttons>(book, "xptopbuttons1")->Value(), 0);
        QCOMPARE(child<xptopbuttons>(book, "xptopbuttons2")->Value(), 2);
        QCOMPARE(button("cmdmodify")->Caption(), QStringLiteral("修改记录"));
        QCOMPARE(button("cmdmodify")->font().family(), QStringLiteral("宋体"));
        QCOMPARE(button("cmdmodify")->font().pointSize(), 9);

        kind = Kind::Staff;
        auto* staff = open();
        QCOMPARE(staff->windowTitle(), QStringLiteral("职工信息录入"));
        const Qt::WindowFlags flags = staff->windowFlags();
        QVERIFY(!(flags & Qt::FramelessWindowHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window); // a taskbar button
        QCOMPARE(staff->size(), QSize(536, 329));
        QCOMPARE(staff->minimumSize(), staff->maximumSize());
        QCOMPARE(button("Command5")->Caption(), QStringLiteral("退出"));
        QCOMPARE(child<QLabel>(staff, "Label3")->text(), QStringLiteral("性     别"));
        QVERIFY(!child<xptopbuttons>(staff, "xptopbuttons1"));
    }

    void navigation_data() { bothWindows(); }
    void navigation()
    {
        useKind();
        seed({{"B1", "one", "", "", ""}, {"B2", "two", "", "", ""}});
        open();
        const auto step = [&](const char* buttonName, const QString& shown, const QString& message) {
            closeMessages();
            press(buttonName);
            QCOMPARE(box(1)->text(), shown);
            QCOMPARE(lastMessage(), message);
            if (!message.isEmpty())
                QVERIFY(messageIconVisible(MessageIcon::info));
        };
        step("Command4", "B2", "");
        step("Command4", "", ""); // past the last row, silently
        QVERIFY(boxesReadOnly());
        step("Command4", "", kBottom);
        step("Command3", "B2", "");
        step("Command3", "B1", "");
        step("Command3", "", ""); // before the first row, silently
        QVERIFY(boxesReadOnly());
        step("Command3", "", kTop);
        step("Command4", "B1", "");
        QVERIFY(!boxesReadOnly());
    }

    void emptyTable_data() { bothWindows(); }
    void emptyTable()
    {
        useKind();
        open();
        QCOMPARE(boxes(), QStringList(5, QString()));
        QVERIFY(boxesReadOnly());
        press("Command4");
        QCOMPARE(lastMessage(), kBottom);
        closeMessages();
        press("Command3");
        QCOMPARE(lastMessage(), kTop);
        closeMessages();
        press("Command2");
        QVERIFY(dialogs.asked.isEmpty());
        if (kind == Kind::Book) {
            press("cmdmodify");
            QCOMPARE(lastMessage(), QString());
        }
        QVERIFY(tableRows().isEmpty());

        // A refused add goes back to the empty state, a confirmed one shows its row.
        press("Command1");
        QVERIFY(!boxesReadOnly());
        press("Command1");
        QCOMPARE(lastMessage(), traits(kind).emptyKey);
        QVERIFY(boxesReadOnly());
        press("Command1");
        type(box(1), "N1");
        press("Command1");
        QCOMPARE(boxes(), (QStringList{"N1", "", "", "", ""}));
        QCOMPARE(tableRows().size(), 1);

        // Deleting the only row leaves the table empty again.
        press("Command2");
        QVERIFY(tableRows().isEmpty());
        QCOMPARE(boxes(), QStringList(5, QString()));
        QVERIFY(boxesReadOnly());
    }

    void noCurrentRowAfterTheLast_data() { bothWindows(); }
    void noCurrentRowAfterTheLast()
    {
        useKind();
        seed({{"B1", "one", "", "", ""}});
        open();
        press("Command4");
        QVERIFY(boxesReadOnly());
        press("Command2");
        QVERIFY(dialogs.asked.isEmpty());
        if (kind == Kind::Book)
            press("cmdmodify");
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(tableRows(), (QList<QStringList>{{"B1", "one", "", "", ""}}));
    }

    void add_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("refusal"); // 0 saved, 1 empty key, 2 key exists
        for (Kind k : {Kind::Book, Kind::Staff}) {
            const char* w = k == Kind::Book ? "book" : "staff";
            QTest::addRow("%s empty key", w) << k << "" << 1;
            QTest::addRow("%s blank key is kept as typed", w) << k << "   " << 0;
            QTest::addRow("%s existing key", w) << k << "B2" << 2;
            QTest::addRow("%s existing key in other case", w) << k << "b3" << 2;
            QTest::addRow("%s new key", w) << k << "B4" << 0;
            QTest::addRow("%s existing key with edge blanks", w) << k << " b2 " << 2;
            QTest::addRow("%s new key with edge blanks is kept as typed", w) << k << " B4 " << 0;
        }
    }
    void add()
    {
        useKind();
        QFETCH(QString, key);
        QFETCH(int, refusal);
        seed();
        open();
        press("Command4"); // the add must come back here when refused
        const QList<QStringList> before = tableRows();

        press("Command1");
        QCOMPARE(button("Command1")->Caption(), QStringLiteral("确   定"));
        QCOMPARE(enabledButtons(), traits(kind).enabledWhileConfirming);
        QCOMPARE(boxes(), QStringList(5, QString()));
        type(box(1), key);
        type(box(2), "新名");
        type(box(5), "地址");
        press("Command1");

        QCOMPARE(button("Command1")->Caption(), QStringLiteral("添加记录"));
        QCOMPARE(enabledButtons(), QStringLiteral("11111"));
        if (refusal) {
            QCOMPARE(lastMessage(), refusal == 1 ? traits(kind).emptyKey : traits(kind).keyExists);
            QVERIFY(messageIconVisible(MessageIcon::notice));
            QCOMPARE(boxes(), (QStringList{"B2", "two", "x2", "y2", "z2"}));
            QCOMPARE(tableRows(), before);
            if (refusal == 2)
                QCOMPARE(Database::LookupRecordset->recordCount(), 1);
        } else {
            QCOMPARE(lastMessage(), QString());
            QCOMPARE(boxes(), (QStringList{key, "新名", "", "", "地址"}));
            const QList<QStringList> added{{key, "新名", "<null>", "<null>", "地址"}};
            QCOMPARE(tableRows(), before + added);
            // The new row is current: the next row is past the end.
            press("Command4");
            QVERIFY(boxesReadOnly());
        }
    }

    void disabledButtonsDoNothingWhileConfirming_data() { bothWindows(); }
    void disabledButtonsDoNothingWhileConfirming()
    {
        useKind();
        seed();
        open();
        press("Command1");
        for (const char* name : {"Command2", "Command3", "Command4"})
            press(name);
        if (kind == Kind::Book)
            press("cmdmodify");
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(button("Command1")->Caption(), QStringLiteral("确   定"));
        QCOMPARE(boxes(), QStringList(5, QString()));
        QCOMPARE(tableRows().size(), 3);
    }

    void staffExitClosesWhileConfirming()
    {
        kind = Kind::Staff;
        seed();
        open();
        press("Command1");
        type(box(1), "W9");
        QVERIFY(button("Command5")->isEnabled());
        press("Command5");
        QVERIFY(!Forms::isLoaded<StaffRecordWindow>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(tableRows().size(), 3);
    }

    void editSavedByMoving_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("how");
        for (Kind k : {Kind::Book, Kind::Staff}) {
            const char* w = k == Kind::Book ? "book" : "staff";
            QTest::addRow("%s next", w) << k << "next";
            QTest::addRow("%s previous", w) << k << "previous";
            QTest::addRow("%s starting an add", w) << k << "add";
        }
    }
    void editSavedByMoving()
    {
        useKind();
        QFETCH(QString, how);
        seed();
        open();
        press("Command4");
        type(box(2), " 改 ");
        type(box(1), "b1"); // no check: a move saves what was typed
        if (how == "next")
            press("Command4");
        else if (how == "previous")
            press("Command3");
        else
            press("Command1");
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(tableRows().at(1), (QStringList{"b1", " 改 ", "x2", "y2", "z2"}));
        if (how == "add") {
            press("Command1"); // refused for the empty key: back on the saved row
            QCOMPARE(boxes(), (QStringList{"b1", " 改 ", "x2", "y2", "z2"}));
        } else {
            press(how == "next" ? "Command3" : "Command4");
            QCOMPARE(boxes(), (QStringList{"b1", " 改 ", "x2", "y2", "z2"}));
        }
    }

    void deleteAsks_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("yes");
        QTest::newRow("book no") << Kind::Book << false;
        QTest::newRow("book yes") << Kind::Book << true;
        QTest::newRow("staff no") << Kind::Staff << false;
        QTest::newRow("staff yes") << Kind::Staff << true;
    }
    void deleteAsks()
    {
        useKind();
        QFETCH(bool, yes);
        // Twin rows: only the current one may go.
        seed({{"B1", "one", "", "", ""}, {"B2", "two", "", "", ""}, {"B2", "two", "", "", ""}});
        open();
        press("Command4");
        type(box(3), "pending");
        dialogs.answers = {yes ? Dialogs::Answer::Yes : Dialogs::Answer::No};
        press("Command2");

        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("确定要删除此记录吗？"));
        QCOMPARE(dialogs.asked[0].title, QStringLiteral("提示"));
        QCOMPARE(dialogs.asked[0].buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(dialogs.asked[0].icon, Dialogs::Icon::None);
        QCOMPARE(lastMessage(), QString());
        if (yes) {
            QCOMPARE(tableRows(), (QList<QStringList>{{"B1", "one", "", "", ""}, {"B2", "two", "", "", ""}}));
            QCOMPARE(boxes(), (QStringList{"B1", "one", "", "", ""}));
        } else {
            QCOMPARE(tableRows().size(), 3);
            QCOMPARE(boxes(), (QStringList{"B2", "two", "pending", "", ""}));
        }
    }

    void reopenStartsOnFirstRow_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("adding");
        QTest::newRow("book close button, adding") << Kind::Book << "xptopbuttons1" << true;
        QTest::newRow("book close button, editing") << Kind::Book << "xptopbuttons1" << false;
        QTest::newRow("staff exit, adding") << Kind::Staff << "Command5" << true;
        QTest::newRow("staff exit, editing") << Kind::Staff << "Command5" << false;
        QTest::newRow("staff close box, adding") << Kind::Staff << "close box" << true;
    }
    void reopenStartsOnFirstRow()
    {
        useKind();
        QFETCH(QString, how);
        QFETCH(bool, adding);
        seed();
        const QList<QStringList> before = tableRows();
        auto* window = open();
        press("Command4");
        if (adding)
            press("Command1");
        type(box(1), "NEW");
        if (how == "xptopbuttons1")
            click(child<xptopbuttons>(window, how));
        else if (how == "Command5")
            click(button(how));
        else
            window->close();
        QVERIFY(!loaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The closed window's rows live on as CurrentRecordset; moving them
        // must not write what the window left unfinished.
        Database::CurrentRecordset->moveFirst();
        QCOMPARE(tableRows(), before);

        auto* again = open();
        QVERIFY(again->isVisible());
        QCOMPARE(boxes(), (QStringList{"B1", "one", "x1", "y1", "z1"}));
        QCOMPARE(button("Command1")->Caption(), QStringLiteral("添加记录"));
        QCOMPARE(enabledButtons(), QStringLiteral("11111"));
        QCOMPARE(tableRows(), before); // closing saves nothing
    }

    void bookMinimises()
    {
        auto* window = open();
        click(child<xptopbuttons>(window, "xptopbuttons2"));
        QVERIFY(window->windowState() & Qt::WindowMinimized);
        QVERIFY(Forms::isLoaded<BookRecordWindow>());
    }

    void buttonsActOnTheWindowsOwnRows()
    {
        kind = Kind::Book;
        seed();
        auto* book = open();
        kind = Kind::Staff;
        seed({{"W1", "张", "", "", ""}});
        open();
        QVERIFY(Database::CurrentRecordset != book->windowRecordset());
        kind = Kind::Book;
        press("Command4");
        QCOMPARE(box(1)->text(), QStringLiteral("B2"));
        press("Command1");
        type(box(1), "W1"); // a staff number, not a book code
        press("Command1");
        QCOMPARE(lastMessage(), QString());
        QCOMPARE(tableRows().size(), 4);
    }

    void saveEdit_data()
    {
        QTest::addColumn<QString>("editedCode"); // the second of the three books
        QTest::addColumn<QString>("fourthCode"); // a fourth book, if any
        QTest::addColumn<QString>("code");       // typed over the edited book's code
        QTest::addColumn<QString>("refusal");    // empty when the edit is saved

        const QString exists = QStringLiteral("此书号已经存在!");
        QTest::newRow("code kept") << "B2" << "" << "B2" << "";
        QTest::newRow("code kept, other case") << "B2" << "" << "b2" << "";
        QTest::newRow("another row's code") << "B2" << "" << "B3" << exists;
        QTest::newRow("another row's code, other case") << "B2" << "" << "b1" << exists;
        QTest::newRow("another row's code with edge blanks") << "B2" << "" << "  b1 " << exists;
        QTest::newRow("own code with edge blanks") << "B2" << "" << " B2  " << "";
        QTest::newRow("new code") << "B9" << "" << "B9" << "";
        QTest::newRow("blank-padded code kept") << " B2" << "" << " B2" << "";
        QTest::newRow("another row's blank-padded code") << "B2" << " B5" << " B5" << exists;
        QTest::newRow("a code that another row holds with blanks") << "B2" << " B5" << "B5" << "";
        QTest::newRow("empty code") << "B2" << "" << "" << "图书编号不能为空!";
        QTest::newRow("code of blanks is not empty") << "B2" << "" << "  " << "";
    }
    void saveEdit()
    {
        QFETCH(QString, editedCode);
        QFETCH(QString, fourthCode);
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        kind = Kind::Book;
        seed({{"B1", "one", "x1", "y1", "z1"}, {editedCode, "two", "x2", "y2", "z2"}, {"B3", "three", "x3", "y3", "z3"}});
        if (!fourthCode.isEmpty())
            seed({{fourthCode, "four", "", "", ""}});
        const QList<QStringList> before = tableRows();
        open();
        press("Command4");
        type(box(1), code);
        type(box(2), "新书名");
        press("cmdmodify");

        const QList<QStringList> stored = tableRows();
        const QStringList edited = {code, "新书名", "x2", "y2", "z2"};
        if (refusal.isEmpty()) {
            QCOMPARE(lastMessage(), QStringLiteral("修改成功!"));
            QVERIFY(messageIconVisible(MessageIcon::info));
            QCOMPARE(stored.at(1), edited);
            QCOMPARE(boxes(), edited);
        } else {
            QCOMPARE(lastMessage(), refusal);
            QVERIFY(messageIconVisible(MessageIcon::notice));
            QCOMPARE(stored, before);
            QCOMPARE(boxes(), before.at(1));
        }
        QCOMPARE(stored.size(), before.size());
        // Nothing stays pending: moving on writes nothing more.
        press("Command4");
        QCOMPARE(tableRows(), stored);
    }

    // A second desk adds the same key at the moment this desk writes its row:
    // the key check and the write are one write transaction, so the other
    // desk has to wait (here: is told the file is busy) and the key stays
    // unique.
    void aSecondDeskWaitsForTheKeyCheck_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("book add") << Kind::Book << "Command1" << "";
        QTest::newRow("staff add") << Kind::Staff << "Command1" << "";
        QTest::newRow("book save-edit") << Kind::Book << "cmdmodify" << "修改成功!";
    }
    void aSecondDeskWaitsForTheKeyCheck()
    {
        useKind();
        QFETCH(QString, command);
        QFETCH(QString, message);
        seed();
        open();
        press(command == QLatin1String("Command1") ? "Command1" : "Command4");
        type(box(1), "N1");
        type(box(2), "mine");

        const QString table = traits(kind).table;
        OtherDesk other(databasePath(), QStringLiteral("INSERT INTO %1 VALUES ('n1', 'theirs', '', '', '')").arg(table),
                        loaded()->windowRecordset()->connection());
        press(qPrintable(command));

        QCOMPARE(other.result(), SQLITE_BUSY);
        QCOMPARE(lastMessage(), message);
        const QList<QStringList> holders =
            rows(QStringLiteral("SELECT %2, %3 FROM %1 WHERE %2='N1'").arg(table, traits(kind).key, secondField()));
        QCOMPARE(holders, (QList<QStringList>{{"N1", "mine"}}));
    }

    // Another desk deletes the book this window shows, or changes it, and
    // may add a book that takes the deleted row's place in the file, before
    // this window writes the book: nothing is written, and the failure says
    // why instead of reporting a success.
    void anotherDeskChangedTheRow_data()
    {
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<QStringList>>("tableAfter");

        const QString replaced = QStringLiteral("DELETE FROM book WHERE 图书编码='B3'; "
                                                "INSERT INTO book VALUES ('X999', 'theirs', '', '', '')");
        const QString retitled = QStringLiteral("UPDATE book SET 图书名称='theirs' WHERE 图书编码='B3'");
        const QList<QStringList> withX999 = {{"B1", "one", "x1", "y1", "z1"}, {"B2", "two", "x2", "y2", "z2"},
                                             {"X999", "theirs", "", "", ""}};
        const QList<QStringList> retitledRows = {{"B1", "one", "x1", "y1", "z1"}, {"B2", "two", "x2", "y2", "z2"},
                                                 {"B3", "theirs", "x3", "y3", "z3"}};
        QTest::newRow("save-edit, row replaced") << replaced << "cmdmodify" << withX999;
        QTest::newRow("delete, row replaced") << replaced << "Command2" << withX999;
        QTest::newRow("save-edit, title changed") << retitled << "cmdmodify" << retitledRows;
        QTest::newRow("delete, title changed") << retitled << "Command2" << retitledRows;
        QTest::newRow("move, title changed") << retitled << "Command3" << retitledRows;
    }
    void anotherDeskChangedTheRow()
    {
        QFETCH(QString, otherDesk);
        QFETCH(QString, command);
        QFETCH(QList<QStringList>, tableAfter);
        kind = Kind::Book;
        seed();
        open();
        press("Command4");
        press("Command4");
        QCOMPARE(box(1)->text(), QStringLiteral("B3"));
        if (command != QLatin1String("Command2"))
            type(box(2), "mine");

        for (const QString& statement : otherDesk.split(QStringLiteral("; ")))
            exec(statement);
        QVERIFY_THROWS_EXCEPTION(DbError, press(qPrintable(command)));
        QVERIFY(lastMessage() != QStringLiteral("修改成功!"));
        QCOMPARE(tableRows(), tableAfter);
    }
};

QTEST_MAIN(RecordWindowsTest)
#include "record_windows_test.moc"

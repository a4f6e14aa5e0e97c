/*
 * Drives the book and the staff record windows through the same tests, with the Kind held in
 * `kind` choosing the window, its table and its expected messages. seed inserts five-column rows
 * with exec, open shows the window through Forms, and the helpers read the window's five Text
 * boxes and button states through loaded(). tableRows reads the table back in rowid order to check
 * what was written. The tests cover loading, navigation, an empty table, one key rule on every
 * write path, loans that block deleting or renumbering, checks that run under the write lock while
 * a second desk writes, and another desk changing the shown row. `kind` must be set, through
 * useKind in data-driven tests, before seeding or opening, because every helper reads it.
 */
#include "support/DeskTestBase.h"
#include "support/OtherDesk.h"

#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Keys.h"
#include "desk/BookRecordWindow.h"
#include "desk/Forms.h"
#include "desk/MessageWindow.h"
#include "desk/StaffRecordWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <sqlite3.h>

namespace {

// Selects the window, table and messages a test uses; data-driven tests read it from their "kind"
// column.
enum class Kind { Book, Staff };

// What a test needs to know of each window.
struct Traits
{
    // Table the window edits, used by seed, tableRows and the SQL the lock tests build.
    QString table;
    // Name of the key column, used in the queries built by checksRunUnderTheWriteLock_data.
    QString key;
    // Message expected when a key that is empty once trimmed is refused.
    QString emptyKey;
    // Message expected when the key is already held by another row.
    QString keyExists;
    // "10000" for books leaves only Command1 enabled; "10001" for staff also leaves the exit
    // button enabled.
    QString enabledWhileConfirming; // Command1..Command4, then cmdmodify or Command5
    // Message expected when a delete is refused because a loan names the row.
    QString deleteOnLoan;
    // Message expected when a key change is refused because a loan names the row.
    QString newKeyOnLoan;
    // Lends the row whose key fills in %1, as the lending stores a loan.
    QString loanOfKey;
    // Finds the loans whose row is gone.
    QString strandedLoans;

    // Substitutes key for %1, giving the INSERT into record that lends that row.
    QString loanOf(const QString& key) const { return loanOfKey.arg(key); }
};

// Returns one of two function-local statics built on first use. The braced values follow the
// Traits field order, so adding a field means adding a value at the same position in both.
const Traits& traits(Kind kind)
{
    // A book loan is stored with staff number 'W1' and the book's code. A staff loan is stored
    // with the staff number and book code 'K1'.
    static const Traits book{
        QStringLiteral("book"), QStringLiteral("图书编码"), QStringLiteral("图书编号不能为空!"),
        QStringLiteral("此书号已经存在!"), QStringLiteral("10000"), QStringLiteral("此图书已借出，不能删除!"),
        QStringLiteral("此图书已借出，不能修改书号!"), QStringLiteral("INSERT INTO record VALUES ('W1', '%1', '2026-12-01')"),
        QStringLiteral("SELECT * FROM record r WHERE NOT EXISTS (SELECT 1 FROM book b WHERE b.图书编码 = r.图书编码)")};
    static const Traits staff{
        QStringLiteral("worker"), QStringLiteral("工号"), QStringLiteral("职工编号不能为空!"),
        QStringLiteral("此职工编号已经存在!"), QStringLiteral("10001"), QStringLiteral("此职工还有未还的图书，不能删除!"),
        QStringLiteral("此职工还有未还的图书，不能修改工号!"), QStringLiteral("INSERT INTO record VALUES ('%1', 'K1', '2026-12-01')"),
        QStringLiteral("SELECT * FROM record r WHERE NOT EXISTS (SELECT 1 FROM worker w WHERE w.工号 = r.工号)")};
    return kind == Kind::Book ? book : staff;
}

// Expected after Command4 is pressed with no row left past the end. The trailing blank is part of
// the compared text.
const QString kBottom = QStringLiteral("已经到达记录底端! ");
// Expected after Command3 is pressed with no row left before the first.
const QString kTop = QStringLiteral("已经到达记录顶端!");

} // namespace

// Registers Kind with the meta-type system so that it can serve as a QTest data column and be read
// back in useKind.
Q_DECLARE_METATYPE(Kind)

class RecordWindowsTest : public DeskTestBase
{
    Q_OBJECT

private:
    // Window under test. Tests that are not data-driven set it directly; switching it mid-test
    // makes the helpers act on the other window.
    Kind kind = Kind::Book;

    // Three rows, the key first; "b2" differs from "B1" in more than case.
    void seed(const QList<QStringList>& rowsToAdd = {{"B1", "one", "x1", "y1", "z1"},
                                                     {"B2", "two", "x2", "y2", "z2"},
                                                     {"B3", "three", "x3", "y3", "z3"}})
    {
        // Each row is indexed up to row[4], so every row passed must hold at least five strings;
        // they are bound as parameters of a five-column insert.
        for (const auto& row : rowsToAdd)
            exec(QStringLiteral("INSERT INTO %1 VALUES (?,?,?,?,?)").arg(traits(kind).table),
                 {row[0], row[1], row[2], row[3], row[4]});
    }

    // Forms::show returns the window by reference, and its address is the window handle the tests
    // keep.
    RecordWindow* open()
    {
        if (kind == Kind::Book)
            return &Forms::show<BookRecordWindow>();
        return &Forms::show<StaffRecordWindow>();
    }

    // Null when the current kind's window is not loaded, which reopenStartsOnFirstRow checks after
    // closing.
    RecordWindow* loaded() const
    {
        if (kind == Kind::Book)
            return Forms::ifLoaded<BookRecordWindow>();
        return Forms::ifLoaded<StaffRecordWindow>();
    }

    void lend(const QString& key) { exec(traits(kind).loanOf(key)); }

    // Text1 to Text5 are the field boxes in table column order, with Text1 holding the key. The
    // lookup goes through loaded(), so the window must be open.
    QLineEdit* box(int n) { return child<QLineEdit>(loaded(), QStringLiteral("Text%1").arg(n)); }
    xpcmdbutton* button(const QString& name) { return child<xpcmdbutton>(loaded(), name); }
    void press(const char* name) { click(button(QString::fromLatin1(name))); }

    // Returns the box texts in column order, so they compare directly with seed rows and with rows
    // from tableRows.
    QStringList boxes()
    {
        QStringList texts;
        for (int n = 1; n <= 5; ++n)
            texts.append(box(n)->text());
        return texts;
    }

    // True only when all five boxes are read-only, which is how the window shows that it has no
    // current row.
    bool boxesReadOnly()
    {
        for (int n = 1; n <= 5; ++n) {
            if (!box(n)->isReadOnly())
                return false;
        }
        return true;
    }

    // Builds one character per button, '1' enabled and '0' disabled; browsing gives "11111". The
    // fifth button is cmdmodify for books and Command5 (exit) for staff.
    QString enabledButtons()
    {
        QString states;
        const QString last = kind == Kind::Book ? QStringLiteral("cmdmodify") : QStringLiteral("Command5");
        for (const QString& name : {QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3"),
                                    QStringLiteral("Command4"), last})
            states += button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    // In rowid order an added row comes last and a row edited in place keeps its position. Stored
    // NULLs come back as "<null>".
    QList<QStringList> tableRows()
    {
        return rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(traits(kind).table));
    }

    // The window of the current data row.
    void useKind() { kind = *static_cast<Kind*>(QTest::qData("kind", qMetaTypeId<Kind>())); }

    // Gives a test one data row per window, for tests that run unchanged on both.
    static void bothWindows()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("book") << Kind::Book;
        QTest::newRow("staff") << Kind::Staff;
    }

private slots:
    // Resets kind after the base setup so that tests that do not call useKind start on the book
    // window.
    void init()
    {
        DeskTestBase::init();
        kind = Kind::Book;
    }

    void loadShowsFirstRow_data() { bothWindows(); }
    // On opening, the window shows the first row editable, in browsing state with every button
    // enabled, and its recordset becomes Database::CurrentRecordset.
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

    // The book window is frameless and brings its own top buttons: xptopbuttons1 (value 0) closes
    // it and xptopbuttons2 (value 2) minimises it. The staff window keeps a normal frame with only
    // a close box and a fixed size.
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
        // Masking keeps only the window-type bits, which must be plain Qt::Window rather than a
        // dialog or tool type.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window); // a taskbar button
        QCOMPARE(staff->size(), QSize(536, 329));
        // Equal minimum and maximum sizes keep the staff window from being resized.
        QCOMPARE(staff->minimumSize(), staff->maximumSize());
        QCOMPARE(button("Command5")->Caption(), QStringLiteral("退出"));
        QCOMPARE(child<QLabel>(staff, "Label3")->text(), QStringLiteral("性     别"));
        QVERIFY(!child<xptopbuttons>(staff, "xptopbuttons1"));
    }

    void navigation_data() { bothWindows(); }
    // With rows B1 and B2, Command4 goes to B2. The next press steps past the end silently and
    // leaves the boxes empty and read-only. Only a further press shows kBottom. Command3 from past
    // the end returns to B2 and then B1. The start behaves the same way, and Command4 from before
    // the first row lands on B1 editable.
    void navigation()
    {
        useKind();
        seed({{"B1", "one", "", "", ""}, {"B2", "two", "", "", ""}});
        open();
        // Closes earlier messages first, so lastMessage reports only what this press showed. An
        // empty expected message means nothing was shown.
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
    // On an empty table the boxes start empty and read-only, both moves report the edge at once,
    // and neither delete nor book save-edit asks or shows anything.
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
        // The first Command1 starts an add and opens the boxes for typing.
        QVERIFY(!boxesReadOnly());
        // Confirming with nothing typed is refused with emptyKey, and the window returns to its
        // empty read-only state, since there is no row to go back to.
        press("Command1");
        QCOMPARE(lastMessage(), traits(kind).emptyKey);
        QVERIFY(boxesReadOnly());
        press("Command1");
        type(box(1), "N1");
        press("Command1");
        // Only the key was typed, so the other four boxes stay empty on the shown row.
        QCOMPARE(boxes(), (QStringList{"N1", "", "", "", ""}));
        QCOMPARE(tableRows().size(), 1);

        // Deleting the only row leaves the table empty again.
        press("Command2");
        QVERIFY(tableRows().isEmpty());
        QCOMPARE(boxes(), QStringList(5, QString()));
        QVERIFY(boxesReadOnly());
    }

    void noCurrentRowAfterTheLast_data() { bothWindows(); }
    // Past the last row there is no current row, so delete asks nothing, book save-edit shows
    // nothing, and the table keeps its single row.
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

    // One key rule for every write of a key: the add's "确   定", "修改记录"
    // and the save that a move makes ("上一记录", "下一记录", and "添加记录"
    // pressed on an edited row). A key is stored trimmed of edge blanks,
    // unless an edit left the stored key exactly as it was; a key that is
    // empty once trimmed is refused. Two keys are one when they are equal
    // once both are trimmed, letter case ignored; the edited row itself is
    // left out, so an edit may keep its own key.
    void keyRule_data()
    {
        // Each Case is crossed with each window and write path. asAdd and asEdit differ because an
        // add has no row of its own to leave out: typing B2 as an add clashes with the stored B2
        // and is refused (2), while typing it over B2 keeps the row's own key (0).
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("editedKey"); // the second of three stored rows
        QTest::addColumn<QString>("fourthKey"); // a fourth stored row, if any
        QTest::addColumn<QString>("key");       // typed over the edited row's key, or into a new row
        QTest::addColumn<int>("refusal");       // 0 saved, 1 empty key, 2 key exists
        QTest::addColumn<QString>("stored");    // the key the file then holds
        QTest::addColumn<bool>("olderFile");    // made before the trimmed keys had their index

        // One key scenario. editedKey is the stored key of the second row, fourthKey is an extra
        // stored key, and key is what is typed.
        struct Case
        {
            const char* name;
            const char* editedKey;
            const char* fourthKey;
            const char* key;
            // Refusal codes (0 saved, 1 empty key, 2 key exists) for the add path and for the edit
            // paths.
            int asAdd;
            int asEdit;
            const char* stored; // when saved
        };
        // Example: " B2  " typed over B2 trims to B2, which matches only the edited row itself, so
        // the edit saves B2; as an add it clashes. "TP010 " left exactly as stored keeps its
        // blank. The U+3000 case expects that character to be kept, so trimming removes blanks but
        // not every Unicode space.
        const Case cases[] = {
            {"its own key", "B2", "", "B2", 2, 0, "B2"},
            {"its own key in other case", "B2", "", "b2", 2, 0, "b2"},
            {"its own key with edge blanks", "B2", "", " B2  ", 2, 0, "B2"},
            {"its own blank-padded key as stored", " B2", "", " B2", 2, 0, " B2"},
            {"its own key with a trailing blank as stored", "TP010 ", "", "TP010 ", 2, 0, "TP010 "},
            {"its own blank-padded key retyped without blanks", " B2", "", "B2", 2, 0, "B2"},
            {"another row's key", "B2", "", "B3", 2, 2, ""},
            {"another row's key in other case", "B2", "", "b1", 2, 2, ""},
            {"another row's key with edge blanks", "B2", "", "  b1 ", 2, 2, ""},
            {"another row's blank-padded key as stored", "B2", " B5", " B5", 2, 2, ""},
            {"a key another row holds with a leading blank", "B2", " B5", "B5", 2, 2, ""},
            {"the same in other case with a trailing blank", "B2", " B5", "b5 ", 2, 2, ""},
            {"a key another row holds with a trailing blank", "B2", "TP010 ", "TP010", 2, 2, ""},
            {"a new key", "B2", "", "B4", 0, 0, "B4"},
            {"a new key with edge blanks is stored trimmed", "B2", "", " B4 ", 0, 0, "B4"},
            {"an ideographic space is no blank", "B2", "", "\u3000B4", 0, 0, "\u3000B4"},
            {"an empty key", "B2", "", "", 1, 1, ""},
            {"a key of blanks is empty", "B2", "", "   ", 1, 1, ""},
            {"a key of blanks beside a stored one", "B2", "   ", " ", 1, 1, ""},
            {"a key of blanks left as stored", "   ", "", "   ", 1, 1, ""},
        };
        // Case holds UTF-8 literals, including the U+3000 character, so they are decoded as UTF-8
        // rather than Latin-1.
        const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
        for (Kind k : {Kind::Book, Kind::Staff}) {
            const char* w = k == Kind::Book ? "book" : "staff";
            for (const char* path : {"add", "save-edit", "next", "previous", "add on an edited row"}) {
                // The staff window has no cmdmodify button, so the save-edit path runs only for
                // books.
                if (k == Kind::Staff && QLatin1String(path) == QLatin1String("save-edit"))
                    continue;
                // Only the add path takes asAdd; the four other paths edit the second row and take
                // asEdit.
                const bool add = QLatin1String(path) == QLatin1String("add");
                for (const Case& c : cases) {
                    QTest::addRow("%s %s, %s", w, path, c.name)
                        << k << text(path) << text(c.editedKey) << text(c.fourthKey) << text(c.key)
                        << (add ? c.asAdd : c.asEdit) << text(c.stored) << false;
                }
            }
            // The rule is the same on a file without the index, only slower.
            for (const char* path : {"add", "next"}) {
                const bool add = QLatin1String(path) == QLatin1String("add");
                // These are the kept key with a trailing blank, "b5 " against a stored " B5", and
                // a new key stored trimmed. Reordering cases changes which three are picked.
                for (const Case& c : {cases[4], cases[11], cases[14]}) {
                    QTest::addRow("%s %s, %s, older file", w, path, c.name)
                        << k << text(path) << text(c.editedKey) << text(c.fourthKey) << text(c.key)
                        << (add ? c.asAdd : c.asEdit) << text(c.stored) << true;
                }
            }
        }
    }
    void keyRule()
    {
        useKind();
        QFETCH(QString, path);
        QFETCH(QString, editedKey);
        QFETCH(QString, fourthKey);
        QFETCH(QString, key);
        QFETCH(int, refusal);
        QFETCH(QString, stored);
        QFETCH(bool, olderFile);
        if (olderFile) {
            // Both indexes are dropped whatever the kind, leaving a file like one made before the
            // trimmed-key indexes existed.
            exec(QStringLiteral("DROP INDEX book_code_trimmed"));
            exec(QStringLiteral("DROP INDEX worker_number_trimmed"));
        }
        // The edited key goes in the second row; the optional fourth row follows the three seeded
        // rows.
        seed({{"B1", "one", "x1", "y1", "z1"}, {editedKey, "two", "x2", "y2", "z2"}, {"B3", "three", "x3", "y3", "z3"}});
        if (!fourthKey.isEmpty())
            seed({{fourthKey, "four", "", "", ""}});
        const QList<QStringList> before = tableRows();
        const QStringList second = before.at(1);
        // Maps the refusal code to its expected message, with an empty string for a save.
        const QString message = refusal == 0 ? QString() : refusal == 1 ? traits(kind).emptyKey : traits(kind).keyExists;
        open();
        press("Command4"); // on the second row, where a refused add comes back to

        if (path == QLatin1String("add")) {
            press("Command1");
            // While an add waits for confirmation, Command1 shows the confirm caption and the
            // boxes are cleared for the new row.
            QCOMPARE(button("Command1")->Caption(), QStringLiteral("确   定"));
            QCOMPARE(enabledButtons(), traits(kind).enabledWhileConfirming);
            QCOMPARE(boxes(), QStringList(5, QString()));
            type(box(1), key);
            type(box(2), "新名");
            type(box(5), "地址");
            press("Command1");

            QCOMPARE(lastMessage(), message);
            QCOMPARE(button("Command1")->Caption(), QStringLiteral("添加记录"));
            QCOMPARE(enabledButtons(), QStringLiteral("11111"));
            if (refusal) {
                QVERIFY(messageIconVisible(MessageIcon::notice));
                // A refused add returns to the second row, the one that was current before
                // Command1.
                QCOMPARE(boxes(), second);
                QCOMPARE(tableRows(), before);
                // After a clash the lookup recordset is expected to hold exactly one row.
                if (refusal == 2)
                    QCOMPARE(Database::LookupRecordset->recordCount(), 1);
            } else {
                QCOMPARE(boxes(), (QStringList{stored, "新名", "", "", "地址"}));
                // Boxes 3 and 4 were left empty and are stored as NULL, so the table shows
                // "<null>" where the boxes show empty text.
                const QList<QStringList> added{{stored, "新名", "<null>", "<null>", "地址"}};
                QCOMPARE(tableRows(), before + added);
                // The new row is current: the next row is past the end.
                press("Command4");
                QVERIFY(boxesReadOnly());
            }
            return;
        }

        type(box(1), key);
        type(box(2), "新名");
        // Builds the expected second row: the stored form of the key, the new name, and the other
        // fields unchanged.
        QStringList edited = second;
        edited[0] = stored;
        edited[1] = QStringLiteral("新名");
        QList<QStringList> after = before;
        after[1] = edited;
        // Book save-edit uses cmdmodify. The two moves save the edit before moving. Command1 on an
        // edited row saves it and then starts an add.
        if (path == QLatin1String("save-edit"))
            press("cmdmodify");
        else if (path == QLatin1String("next"))
            press("Command4");
        else if (path == QLatin1String("previous"))
            press("Command3");
        else
            press("Command1");

        if (refusal) {
            QCOMPARE(lastMessage(), message);
            QVERIFY(messageIconVisible(MessageIcon::notice));
            QCOMPARE(tableRows(), before);
            // The edit is abandoned and the window stays on the row, browsing.
            QCOMPARE(boxes(), second);
            QCOMPARE(button("Command1")->Caption(), QStringLiteral("添加记录"));
            QCOMPARE(enabledButtons(), QStringLiteral("11111"));
            // Nothing stays pending: moving on writes nothing more.
            press("Command4");
            QCOMPARE(box(1)->text(), QStringLiteral("B3"));
            QCOMPARE(tableRows(), before);
            return;
        }
        QCOMPARE(tableRows(), after);
        // Save-edit stays on the row with a success message and the info icon; the Command4 that
        // follows must not write the row again.
        if (path == QLatin1String("save-edit")) {
            QCOMPARE(lastMessage(), QStringLiteral("修改成功!"));
            QVERIFY(messageIconVisible(MessageIcon::info));
            QCOMPARE(boxes(), edited);
            press("Command4");
        } else if (path == QLatin1String("add on an edited row")) {
            QCOMPARE(lastMessage(), QString());
            QCOMPARE(button("Command1")->Caption(), QStringLiteral("确   定"));
            QCOMPARE(boxes(), QStringList(5, QString()));
            press("Command1"); // refused for its empty key: back on the saved row
            QCOMPARE(boxes(), edited);
        } else {
            QCOMPARE(lastMessage(), QString());
            // Next lands on B3 and previous on B1. Moving back shows the saved values read from
            // the row.
            QCOMPARE(box(1)->text(), path == QLatin1String("next") ? QStringLiteral("B3") : QStringLiteral("B1"));
            press(path == QLatin1String("next") ? "Command3" : "Command4");
            QCOMPARE(boxes(), edited);
        }
        // Checked again after the extra presses: neither the move back nor the refused add wrote
        // anything more.
        QCOMPARE(tableRows(), after);
    }

    // The checks of every write find their rows through an index of the
    // file the setup tool makes, never by reading a whole table.
    void checksReadNoWholeTable_data()
    {
        // Each data row is a query that the windows' checks run: the key-holders query from Keys,
        // and each table's loans query. The bound values only need to fit the placeholders.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("params");
        for (const RecordTable* table : {&RecordTables::book, &RecordTables::staff}) {
            const QString holders = Keys::holdersQuery(table->table, table->keyField());
            // The query text serves as the data row's name, so a failure names the query.
            QTest::newRow(qPrintable(holders)) << holders << QVariantList{"k", 1};
            QTest::newRow(qPrintable(table->loansQuery())) << table->loansQuery() << QVariantList{"k", "k2"};
        }
    }
    void checksReadNoWholeTable()
    {
        QFETCH(QString, query);
        QFETCH(QVariantList, params);
        // EXPLAIN QUERY PLAN returns one row per plan step, and the last column holds the step's
        // text.
        const QList<QStringList> plan = rows(QStringLiteral("EXPLAIN QUERY PLAN ") + query, params);
        QCOMPARE(plan.size(), 1);
        // In SQLite's plan text, SEARCH means a lookup through an index and SCAN means reading the
        // whole table. A single plan row rules out any further step.
        QVERIFY2(plan.first().last().startsWith(QLatin1String("SEARCH ")), qPrintable(plan.first().last()));
    }

    void disabledButtonsDoNothingWhileConfirming_data() { bothWindows(); }
    // While an add waits for confirmation, the other buttons are disabled. Clicking them asks
    // nothing, shows nothing, and leaves the add pending with empty boxes.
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

    // The staff exit button stays enabled during an add, and exiting discards the typed row rather
    // than saving it.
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
        // Runs pending deferred deletions so the window is destroyed before the table is checked;
        // destroying it must not save the typed row either.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(tableRows().size(), 3);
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
    // With two identical B2 rows, deleting the current one must remove only that row. The text
    // typed into the third box shows what happens to an unsaved edit.
    void deleteAsks()
    {
        useKind();
        QFETCH(bool, yes);
        // Twin rows: only the current one may go.
        seed({{"B1", "one", "", "", ""}, {"B2", "two", "", "", ""}, {"B2", "two", "", "", ""}});
        open();
        press("Command4");
        type(box(3), "pending");
        // Queues the answer to the single question the delete asks.
        dialogs.answers = {yes ? Dialogs::Answer::Yes : Dialogs::Answer::No};
        press("Command2");

        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].text, QStringLiteral("确定要删除此记录吗？"));
        QCOMPARE(dialogs.asked[0].title, QStringLiteral("提示"));
        QCOMPARE(dialogs.asked[0].buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(dialogs.asked[0].icon, Dialogs::Icon::None);
        QCOMPARE(lastMessage(), QString());
        if (yes) {
            // A confirmed delete leaves one B2, shows the first row, and drops the typed text.
            QCOMPARE(tableRows(), (QList<QStringList>{{"B1", "one", "", "", ""}, {"B2", "two", "", "", ""}}));
            QCOMPARE(boxes(), (QStringList{"B1", "one", "", "", ""}));
        } else {
            QCOMPARE(tableRows().size(), 3);
            // Answering no writes nothing and leaves the typed text in the third box.
            QCOMPARE(boxes(), (QStringList{"B2", "two", "pending", "", ""}));
        }
    }

    // A book on loan, or a staff member who holds one, can be neither
    // deleted nor given a new key on any path: the loan would point at
    // nothing and could never be returned. A change of letter case alone is
    // no new key, as the file compares keys. Edge blanks typed around the
    // key are trimmed away; an older key stored with edge blanks keeps them
    // when only other fields change, and any change to it, letter case
    // alone included, stores it trimmed: a new key.
    void rowsOnLoanStay_data()
    {
        // Each window gets three delete cases, then nine key cases for each edit path, eight of
        // them with the row lent.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("lent");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("storedKey"); // the key of the second row, where the action happens
        QTest::addColumn<QString>("key");       // typed over it before the action; none for a delete
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("keyAfter"); // the key the file then holds, when not refused

        for (Kind k : {Kind::Book, Kind::Staff}) {
            const char* w = k == Kind::Book ? "book" : "staff";
            QTest::addRow("%s lent: delete", w) << k << true << "delete" << "B2" << "" << true << "";
            // Starts with the row not lent and lends it while the confirmation question is open,
            // so the loan check must run after the answer.
            QTest::addRow("%s lent while the question waits: delete", w)
                << k << false << "delete, lent meanwhile" << "B2" << "" << true << "";
            QTest::addRow("%s not lent: delete", w) << k << false << "delete" << "B2" << "" << false << "";
            for (const char* action : {"save-edit", "next", "add on an edited row"}) {
                if (k == Kind::Staff && QLatin1String(action) == QLatin1String("save-edit"))
                    continue;
                // Adds one data row named by window, lent state, action and case name.
                const auto row = [&](const char* name, bool lent, const char* storedKey, const char* key, bool refused,
                                     const char* keyAfter) {
                    QTest::addRow("%s %s: %s, %s", w, lent ? "lent" : "not lent", action, name)
                        << k << lent << QString::fromLatin1(action) << QString::fromLatin1(storedKey)
                        << QString::fromLatin1(key) << refused << QString::fromLatin1(keyAfter);
                };
                row("new key", true, "B2", "B2X", true, "");
                // "B2 " trims to B2, the stored key, so it is allowed. "b2" only changes case,
                // which the file does not count as a new key. It is allowed and stored as typed.
                row("trailing blank typed", true, "B2", "B2 ", false, "B2");
                row("letter case only", true, "B2", "b2", false, "b2");
                row("key kept", true, "B2", "B2", false, "B2");
                row("older key with a trailing blank kept", true, "B2 ", "B2 ", false, "B2 ");
                // With "B2 " stored, any change makes it a new key: dropping the blank, retyping
                // it with blanks (trimmed to B2), or changing only the case.
                row("older key with a trailing blank dropped", true, "B2 ", "B2", true, "");
                row("older key with a trailing blank retyped", true, "B2 ", " B2 ", true, "");
                row("older key with a trailing blank, letter case only", true, "B2 ", "b2 ", true, "");
                row("new key", false, "B2", "B2X", false, "B2X");
            }
        }
    }
    void rowsOnLoanStay()
    {
        useKind();
        QFETCH(bool, lent);
        QFETCH(QString, action);
        QFETCH(QString, storedKey);
        QFETCH(QString, key);
        QFETCH(bool, refused);
        QFETCH(QString, keyAfter);
        seed({{"B1", "one", "x1", "y1", "z1"}, {storedKey, "two", "x2", "y2", "z2"}, {"B3", "three", "x3", "y3", "z3"}});
        // The loan names the stored key exactly, including any trailing blank.
        if (lent)
            lend(storedKey);
        const QList<QStringList> before = tableRows();
        // Kept to prove below that no loan row was changed.
        const QList<QStringList> loansBefore = rows(QStringLiteral("SELECT * FROM record"));
        open();
        press("Command4");

        if (action.startsWith(QLatin1String("delete"))) {
            if (action != QLatin1String("delete"))
                dialogs.whileAsking = [&] { lend(storedKey); };
            press("Command2");
            // A row already on loan is refused before any question.
            QCOMPARE(dialogs.asked.size(), lent ? 0 : 1);
            if (refused) {
                QCOMPARE(lastMessage(), traits(kind).deleteOnLoan);
                QVERIFY(messageIconVisible(MessageIcon::notice));
                QCOMPARE(tableRows(), before);
                QCOMPARE(box(1)->text(), storedKey);
            } else {
                QCOMPARE(lastMessage(), QString());
                // Deleting the second row leaves the first and third.
                QCOMPARE(tableRows(), (QList<QStringList>{before.at(0), before.at(2)}));
            }
        } else {
            type(box(1), key);
            type(box(2), "新名");
            press(action == QLatin1String("save-edit") ? "cmdmodify" : action == QLatin1String("next") ? "Command4"
                                                                                                       : "Command1");
            if (refused) {
                QCOMPARE(lastMessage(), traits(kind).newKeyOnLoan);
                QVERIFY(messageIconVisible(MessageIcon::notice));
                QCOMPARE(tableRows(), before);
                // A refused key change abandons the edit and shows the stored row again, back in
                // browsing state.
                QCOMPARE(boxes(), before.at(1));
                QCOMPARE(button("Command1")->Caption(), QStringLiteral("添加记录"));
            } else {
                QCOMPARE(lastMessage(), action == QLatin1String("save-edit") ? QStringLiteral("修改成功!") : QString());
                QStringList edited = before.at(1);
                edited[0] = keyAfter;
                edited[1] = QStringLiteral("新名");
                QCOMPARE(tableRows(), (QList<QStringList>{before.at(0), edited, before.at(2)}));
            }
        }
        // Whatever happened, every loan still finds its row, and no loan was touched.
        QCOMPARE(rows(traits(kind).strandedLoans), QList<QStringList>());
        if (lent)
            QCOMPARE(rows(QStringLiteral("SELECT * FROM record")), loansBefore);
        // Whichever path ran, the window's connection must not be left inside a transaction.
        QVERIFY(!loaded()->windowRecordset()->connection()->inTransaction());
    }

    void reopenStartsOnFirstRow_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("adding");
        // Each way of closing is tried after typing NEW during an add or over a row. The staff
        // close box is window->close().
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
        // An unchanged table shows that neither closing nor the moveFirst above saved NEW.
        QCOMPARE(tableRows(), before);

        // Reopening starts fresh: first row, browsing state, no pending add.
        auto* again = open();
        QVERIFY(again->isVisible());
        QCOMPARE(boxes(), (QStringList{"B1", "one", "x1", "y1", "z1"}));
        QCOMPARE(button("Command1")->Caption(), QStringLiteral("添加记录"));
        QCOMPARE(enabledButtons(), QStringLiteral("11111"));
        QCOMPARE(tableRows(), before); // closing saves nothing
    }

    // Runs on the book window, the kind init leaves. Minimising keeps the window loaded.
    void bookMinimises()
    {
        auto* window = open();
        click(child<xptopbuttons>(window, "xptopbuttons2"));
        QVERIFY(window->windowState() & Qt::WindowMinimized);
        QVERIFY(Forms::isLoaded<BookRecordWindow>());
    }

    // Both windows are open, and the staff window, opened last, owns CurrentRecordset. Switching
    // kind back makes the helpers drive the book window, which must move through and add to its
    // own rows.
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
        // W1 is a staff number already stored in the worker table; the book window's key check
        // looks only at books.
        type(box(1), "W1"); // a staff number, not a book code
        press("Command1");
        QCOMPARE(lastMessage(), QString());
        // Three seeded books plus the added one.
        QCOMPARE(tableRows().size(), 4);
    }

    // A second desk writes just as this desk asks for the write lock to
    // save or delete a row: it adds the same key, or lends the book (or to
    // the staff member) this desk deletes or renumbers. The checks run under
    // the lock, after that write, and refuse; checks made before the lock
    // would have missed it and stored the key twice or stranded the loan.
    void checksRunUnderTheWriteLock_data()
    {
        // Each data row names the button pressed, the statement the second desk runs, the expected
        // refusal, and a query with its expected rows showing that the other desk's write stands
        // and nothing of this desk's was stored.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QList<QStringList>>("checked");

        for (Kind k : {Kind::Book, Kind::Staff}) {
            const char* w = k == Kind::Book ? "book" : "staff";
            const Traits& t = traits(k);
            // The other desk adds 'n1' in lower case, which clashes with this desk's 'N1' because
            // letter case is ignored.
            const QString addsN1 = QStringLiteral("INSERT INTO %1 VALUES ('n1', 'theirs', '', '', '')").arg(t.table);
            // Expected to return only the other desk's 'n1' row, so the key comparison here also
            // ignores letter case.
            const QString holdersOfN1 =
                QStringLiteral("SELECT %2, %3 FROM %1 WHERE %2='N1'")
                    .arg(t.table, t.key, k == Kind::Book ? QStringLiteral("图书名称") : QStringLiteral("姓名"));
            const QList<QStringList> theirs{{"n1", "theirs"}};
            // Returns B2 only while the row still exists and no loan points at a missing row.
            const QString b2Stays = QStringLiteral("SELECT %2 FROM %1 WHERE %2='B2' AND NOT EXISTS (%3)")
                                        .arg(t.table, t.key, t.strandedLoans);
            const QList<QStringList> b2{{"B2"}};
            const QString lendsB2 = t.loanOf(QStringLiteral("B2"));
            QTest::addRow("%s add", w) << k << "Command1" << addsN1 << t.keyExists << holdersOfN1 << theirs;
            // N1 is typed over B2, and Command4 saves it before moving.
            QTest::addRow("%s move's save", w) << k << "Command4" << addsN1 << t.keyExists << holdersOfN1 << theirs;
            if (k == Kind::Book)
                QTest::addRow("%s save-edit", w) << k << "cmdmodify" << addsN1 << t.keyExists << holdersOfN1 << theirs;
            QTest::addRow("%s delete", w) << k << "Command2" << lendsB2 << t.deleteOnLoan << b2Stays << b2;
            // The same typed N1 over B2, while the other desk lends B2, must be refused as a key
            // change of a lent row.
            QTest::addRow("%s renumbered by a move", w)
                << k << "Command4" << lendsB2 << t.newKeyOnLoan << b2Stays << b2;
        }
    }
    void checksRunUnderTheWriteLock()
    {
        useKind();
        QFETCH(QString, command);
        QFETCH(QString, otherDesk);
        QFETCH(QString, message);
        QFETCH(QString, check);
        QFETCH(QList<QStringList>, checked);
        seed();
        open();
        press("Command4"); // on B2
        // For an add, Command1 first opens the empty row that N1 is typed into; pressing it again
        // confirms.
        if (command == QLatin1String("Command1"))
            press("Command1");
        if (command != QLatin1String("Command2")) {
            type(box(1), "N1");
            type(box(2), "mine");
        }

        // The other desk gets the file, its statement and this window's connection. Its result is
        // read after the press, so its write must have completed by then.
        OtherDesk other(databasePath(), otherDesk, loaded()->windowRecordset()->connection());
        press(qPrintable(command));

        QCOMPARE(other.result(), SQLITE_OK);
        QCOMPARE(lastMessage(), message);
        QCOMPARE(rows(check), checked);
        // After each refusal the window shows B2 again, including after a refused add.
        QCOMPARE(box(1)->text(), QStringLiteral("B2"));
    }

    // Another desk deletes the book this window shows, or changes it, and
    // may add a book that takes the deleted row's place in the file, before
    // this window writes the book: nothing is written, and the failure says
    // why instead of reporting a success.
    void anotherDeskChangedTheRow_data()
    {
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QList<QStringList>>("tableAfter");

        // After B3, the row with the largest rowid, is deleted, the inserted X999 can take the
        // same rowid, so a write found by rowid alone would land on X999.
        const QString replaced = QStringLiteral("DELETE FROM book WHERE 图书编码='B3'; "
                                                "INSERT INTO book VALUES ('X999', 'theirs', '', '', '')");
        const QString retitled = QStringLiteral("UPDATE book SET 图书名称='theirs' WHERE 图书编码='B3'");
        const QList<QStringList> withX999 = {{"B1", "one", "x1", "y1", "z1"}, {"B2", "two", "x2", "y2", "z2"},
                                             {"X999", "theirs", "", "", ""}};
        const QList<QStringList> retitledRows = {{"B1", "one", "x1", "y1", "z1"}, {"B2", "two", "x2", "y2", "z2"},
                                                 {"B3", "theirs", "x3", "y3", "z3"}};
        const QString deleted = QStringLiteral("DELETE FROM book WHERE 图书编码='B3'");
        const QList<QStringList> withoutB3 = {{"B1", "one", "x1", "y1", "z1"}, {"B2", "two", "x2", "y2", "z2"}};
        // "edited" says whether "mine" is typed into the name box first; the save-edit-of-nothing
        // rows press cmdmodify with no edit.
        QTest::newRow("save-edit, row replaced") << replaced << "cmdmodify" << true << withX999;
        QTest::newRow("delete, row replaced") << replaced << "Command2" << false << withX999;
        QTest::newRow("save-edit, title changed") << retitled << "cmdmodify" << true << retitledRows;
        QTest::newRow("delete, title changed") << retitled << "Command2" << false << retitledRows;
        QTest::newRow("move, title changed") << retitled << "Command3" << true << retitledRows;
        QTest::newRow("move, row deleted") << deleted << "Command3" << true << withoutB3;
        QTest::newRow("save-edit of nothing, row deleted") << deleted << "cmdmodify" << false << withoutB3;
        QTest::newRow("save-edit of nothing, title changed") << retitled << "cmdmodify" << false << retitledRows;
    }
    void anotherDeskChangedTheRow()
    {
        QFETCH(QString, otherDesk);
        QFETCH(QString, command);
        QFETCH(bool, edited);
        QFETCH(QList<QStringList>, tableAfter);
        kind = Kind::Book;
        seed();
        open();
        // Two moves reach B3, the last row, which the other desk then changes or deletes.
        press("Command4");
        press("Command4");
        QCOMPARE(box(1)->text(), QStringLiteral("B3"));
        if (edited)
            type(box(2), "mine");

        // Splits on "; " so that each statement goes to exec on its own.
        for (const QString& statement : otherDesk.split(QStringLiteral("; ")))
            exec(statement);
        // The press must throw DbError out of the click rather than report a success, and the
        // table must keep only the other desk's change.
        QVERIFY_THROWS_EXCEPTION(DbError, press(qPrintable(command)));
        QVERIFY(lastMessage() != QStringLiteral("修改成功!"));
        QCOMPARE(tableRows(), tableAfter);
        // Even after the throw, no transaction may be left open on the window's connection.
        QVERIFY(!loaded()->windowRecordset()->connection()->inTransaction());
    }
};

QTEST_MAIN(RecordWindowsTest)
#include "record_windows_test.moc"

/*
 * Drives the lending and returns windows of a loan desk through typed texts and button clicks,
 * then checks the message shown, its icon, the count label, the rows of the record table and which
 * recordsets each window leaves installed in Database. Each test first writes worker, book and
 * record rows through the base's exec, then opens a window with Forms::show and clicks its
 * Command1 button through press. The table-driven cases share addLoanColumns and runCase, and name
 * the expected recordset queries by short tokens that querySource turns into SQL. Further tests
 * cover refused writes, a second connection writing at the moment of the lock, hostile and long
 * texts, layout, single instances, closing, minimising and the main window's grid.
 */
#include "support/DeskTestBase.h"
#include "support/OtherDesk.h"

#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/RecordsetModel.h"
#include "desk/Forms.h"
#include "desk/LendingWindow.h"
#include "desk/MainWindow.h"
#include "desk/MessageWindow.h"
#include "desk/ReturnsWindow.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <sqlite3.h>

namespace {

// Date of every arranged loan; it lies before any run's first day, so loanRows never rewrites it
// to "today".
const QString kOldDate = QStringLiteral("2020-01-02");

// Short names for the queries whose results the clicks leave behind.
QString querySource(const QString& token)
{
    // Tokens with "?" stand for parameterised lookups. "new loan" uses "where 0", which returns no
    // rows, so the recordset is open only for adding. "none" maps to a null QString, the source of
    // a recordset left without a query.
    static const QHash<QString, QString> sources = {
        {QStringLiteral("worker"), QStringLiteral("select * from worker")},
        {QStringLiteral("book"), QStringLiteral("select * from book")},
        {QStringLiteral("staff?"), QStringLiteral("select * from worker where [工号]=?")},
        {QStringLiteral("book?"), QStringLiteral("select * from book where [图书编码]=?")},
        {QStringLiteral("loan?book"), QStringLiteral("select * from record where [图书编码]=?")},
        {QStringLiteral("loan?staff"), QStringLiteral("select * from record where [工号]=?")},
        {QStringLiteral("new loan"), QStringLiteral("select * from record where 0")},
        {QStringLiteral("holding"), QStringLiteral("select * from record where [图书编码]=? and [工号]=?")},
        {QStringLiteral("none"), QString()},
    };
    // An unknown token yields a text that no source equals, so a misspelled token in a case table
    // fails the comparison and shows the token.
    return sources.value(token, QStringLiteral("unknown token ") + token);
}

} // namespace

// Each slot gets the fresh database the base prepares; rows are arranged inside the slot, before
// any window opens, because a window's load reads worker and book.
class LoansTest : public DeskTestBase
{
    Q_OBJECT

private:
    // A lending writes the day it lends. The run may cross midnight, so any
    // day from the run's start to now is today.
    bool isToday(const QString& date) const
    {
        // An unparsable date gives an invalid QDate and so is never taken for today.
        const QDate day = QDate::fromString(date, Qt::ISODate);
        return day.isValid() && m_firstDay <= day && day <= QDate::currentDate();
    }
    // Set when the one test object is constructed, before any slot runs, so it marks the start of
    // the whole run.
    const QDate m_firstDay = QDate::currentDate();

    // Four staff members and seven books, two of them keyed with blanks; the
    // given loans as "staff|book", dated long ago.
    void arrange(const QStringList& loans = {})
    {
        // Five staff numbers, the last padded with blanks; each is bound as a parameter, so the
        // blanks are stored exactly.
        for (const char* number : {"1001", "1002", "1003", "1004", " 10 05 "})
            exec(QStringLiteral("INSERT INTO worker (工号, 姓名) VALUES (?, '某人')"), {QString::fromUtf8(number)});
        // Seven book codes, the last padded with blanks; loadOpensItsOwnConnectionAndRecordsets
        // relies on these counts of five and seven.
        for (const char* code : {"TP001", "TP002", "TP003", "TP004", "TP005", "TP006", " TP 9 "})
            exec(QStringLiteral("INSERT INTO book (图书编码, 图书名称) VALUES (?, '某书')"), {QString::fromUtf8(code)});
        for (const QString& loan : loans) {
            // No trimming: " 10 05 | TP 9 " gives " 10 05 " and " TP 9 ".
            const QStringList parts = loan.split(QLatin1Char('|'));
            // VALUES without column names fills record's columns in table order, which loanRows
            // reads as staff number, book code and date.
            exec(QStringLiteral("INSERT INTO record VALUES (?,?,?)"), {parts[0], parts[1], kOldDate});
        }
    }

    // The rows of record as "staff|book|date", today's date as "today".
    QStringList loanRows()
    {
        QStringList result;
        // Ordering by rowid keeps insertion order: arranged loans first, then loans the clicks
        // add, so expected lists are written in that order.
        for (const QStringList& row : rows(QStringLiteral("select 工号, 图书编码, 借阅时间 from record order by rowid"))) {
            QStringList cells = row;
            // "2020-01-02" parses but lies before m_firstDay, so arranged dates stay as written.
            if (isToday(cells[2]))
                cells[2] = QStringLiteral("today");
            result.append(cells.join(QLatin1Char('|')));
        }
        return result;
    }

    // Finds the child by object name, such as "Text1" for the staff number and "Text2" for the
    // book code.
    static QLineEdit* box(QWidget* window, const char* name) { return child<QLineEdit>(window, QString::fromLatin1(name)); }
    // Label3 is the count label; it is empty until a click sets it, and a set count carries a
    // leading blank, as in " 1".
    static QString label3(QWidget* window) { return child<QLabel>(window, QStringLiteral("Label3"))->text(); }

    // Each press is "staff|book", typed into the boxes before the click, or
    // "again" for a click on what the boxes hold. The message window is
    // closed before each press, so its icons belong to the last message.
    void press(QWidget* window, const QStringList& presses)
    {
        for (const QString& step : presses) {
            closeMessages();
            // "again" types nothing, so the click reuses the texts left by the previous press,
            // even a refused one.
            if (step != QStringLiteral("again")) {
                // "|" splits into two empty texts, giving the case with both boxes empty.
                const QStringList parts = step.split(QLatin1Char('|'));
                type(box(window, "Text1"), parts[0]);
                type(box(window, "Text2"), parts[1]);
            }
            click(child<xpcmdbutton>(window, QStringLiteral("Command1")));
        }
    }

    void verifyOnlyIcon(MessageIcon icon)
    {
        // Exactly one of the three icons may show: the expected one is visible and the other two
        // are hidden.
        for (MessageIcon each : {MessageIcon::info, MessageIcon::notice, MessageIcon::error})
            QCOMPARE(messageIconVisible(each), each == icon);
    }

    void verifyRecordsets(const LoanWindow& window, const QString& current, const QString& lookup)
    {
        // Compares the shared pointers themselves: the globals must be the very recordsets the
        // window owns.
        QCOMPARE(Database::CurrentRecordset, window.ownCurrentRecordset());
        QCOMPARE(Database::LookupRecordset, window.ownLookupRecordset());
        // Token to query text through querySource, so "none" expects a recordset whose source is a
        // null string.
        QCOMPARE(Database::CurrentRecordset->source(), querySource(current));
        QCOMPARE(Database::LookupRecordset->source(), querySource(lookup));
    }

    void addLoanColumns()
    {
        // The order of these columns must match the order in which every newRow below streams its
        // eight values.
        QTest::addColumn<QStringList>("loans");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("lookup");
    }

    // One row of a case table: arrange the loans, press the window's button
    // with each pair of texts, then check what the person sees and the table.
    template <class W>
    void runCase()
    {
        QFETCH(QStringList, loans);
        QFETCH(QStringList, presses);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, count);
        QFETCH(QStringList, rowsAfter);
        QFETCH(QString, current);
        QFETCH(QString, lookup);

        // Rows go in before the window opens, because its load opens recordsets over worker and
        // book.
        arrange(loans);
        auto& window = Forms::show<W>();
        press(&window, presses);

        // The message window was closed before the last press, so this is the last click's
        // message.
        QCOMPARE(lastMessage(), message);
        verifyOnlyIcon(MessageIcon(icon));
        QCOMPARE(label3(&window), count);
        QCOMPARE(loanRows(), rowsAfter);
        verifyRecordsets(window, current, lookup);

        // The boxes keep what was typed for the next click.
        const QStringList last = presses.filter(QStringLiteral("|")).last().split(QLatin1Char('|'));
        QCOMPARE(box(&window, "Text1")->text(), last[0]);
        QCOMPARE(box(&window, "Text2")->text(), last[1]);
    }

private slots:
    // ---- lending ----------------------------------------------------------

    void lendBook_data()
    {
        addLoanColumns();
        // Icons travel as int because the icon column is declared int.
        const int info = int(MessageIcon::info);
        const int notice = int(MessageIcon::notice);
        const QString ok = QStringLiteral("借阅成功！");
        const QString noStaff = QStringLiteral("没有此工号!");
        const QString noBook = QStringLiteral("没有此图书编号!");
        const QString out = QStringLiteral("此图书已经被借阅！");
        const QString limit = QStringLiteral("借阅图书已超限（>4）!");
        const QStringList three = {"1001|TP001", "1001|TP002", "1001|TP003"};
        // The three arranged loans as loanRows prints them, with the old date kept.
        const QStringList threeRows = {"1001|TP001|2020-01-02", "1001|TP002|2020-01-02", "1001|TP003|2020-01-02"};

        // A first loan counts " 1", stores today's date, and leaves the empty "new loan" recordset
        // current with the book's loans as lookup.
        QTest::newRow("first loan") << QStringList() << QStringList{"1001|TP001"} << ok << info << " 1"
                                    << QStringList{"1001|TP001|today"} << "new loan" << "loan?book";
        QTest::newRow("fourth loan") << three << QStringList{"1001|TP004"} << ok << info << " 4"
                                     << (threeRows + QStringList{"1001|TP004|today"}) << "new loan" << "loan?book";
        // Four loans already held: the fifth is refused, the count shows the four held, and the
        // staff member's loans stay the current recordset.
        QTest::newRow("fifth loan refused")
            << (three + QStringList{"1001|TP004"}) << QStringList{"1001|TP005"} << limit << notice << " 4"
            << (threeRows + QStringList{"1001|TP004|2020-01-02"}) << "loan?staff" << "loan?book";
        // Five arranged loans, more than the window itself would allow: still refused, and the
        // count shows all " 5".
        QTest::newRow("five stored loans")
            << (three + QStringList{"1001|TP004", "1001|TP005"}) << QStringList{"1001|TP006"} << limit << notice
            << " 5" << (threeRows + QStringList{"1001|TP004|2020-01-02", "1001|TP005|2020-01-02"}) << "loan?staff"
            << "loan?book";
        // Only rows with the typed staff number count: 1002's four loans leave 1001 at " 1".
        QTest::newRow("other staff members' loans do not count")
            << QStringList{"1002|TP001", "1002|TP002", "1002|TP003", "1002|TP004"} << QStringList{"1001|TP005"} << ok
            << info << " 1"
            << QStringList{"1002|TP001|2020-01-02", "1002|TP002|2020-01-02", "1002|TP003|2020-01-02",
                           "1002|TP004|2020-01-02", "1001|TP005|today"}
            << "new loan" << "loan?book";
        // The second click is refused on the book's loans, before any count, so the count stays at
        // the first click's " 1" and the staff lookup stays current.
        QTest::newRow("same book twice to the same staff member")
            << QStringList() << QStringList{"1001|TP001", "1001|TP001"} << out << notice << " 1"
            << QStringList{"1001|TP001|today"} << "staff?" << "loan?book";
        QTest::newRow("same book twice to another staff member")
            << QStringList() << QStringList{"1001|TP001", "1002|TP001"} << out << notice << " 1"
            << QStringList{"1001|TP001|today"} << "staff?" << "loan?book";
        // "again" repeats 1001|TP001, which the first click lent, so it is refused with the count
        // still " 2".
        QTest::newRow("press again after success")
            << QStringList{"1001|TP002"} << QStringList{"1001|TP001", "again"} << out << notice << " 2"
            << QStringList{"1001|TP002|2020-01-02", "1001|TP001|today"} << "staff?" << "loan?book";
        // Refused before counting in a fresh window, so Label3 stays empty.
        QTest::newRow("book out to somebody else")
            << QStringList{"1002|TP001"} << QStringList{"1001|TP001"} << out << notice << ""
            << QStringList{"1002|TP001|2020-01-02"} << "staff?" << "loan?book";
        // Unknown staff stops the click before the book lookup, so the lookup stays the load-time
        // "book" recordset; an unknown book leaves "book?" there instead.
        QTest::newRow("unknown staff and unknown book")
            << QStringList() << QStringList{"9999|XX999"} << noStaff << notice << "" << QStringList() << "staff?"
            << "book";
        QTest::newRow("unknown book") << QStringList() << QStringList{"1001|XX999"} << noBook << notice << ""
                                      << QStringList() << "staff?" << "book?";
        // A refusal leaves Label3 as the earlier success set it.
        QTest::newRow("refusal keeps the earlier count")
            << QStringList() << QStringList{"1001|TP001", "1001|XX999"} << noBook << notice << " 1"
            << QStringList{"1001|TP001|today"} << "staff?" << "book?";
        // Keys that exist with blanks are found and stored exactly as typed, blanks included.
        QTest::newRow("texts with blanks stored untrimmed")
            << QStringList() << QStringList{" 10 05 | TP 9 "} << ok << info << " 1"
            << QStringList{" 10 05 | TP 9 |today"} << "new loan" << "loan?book";
        // Typed texts are not trimmed: "1001 " matches no staff number.
        QTest::newRow("blank typed around a staff number")
            << QStringList() << QStringList{"1001 |TP001"} << noStaff << notice << "" << QStringList() << "staff?"
            << "book";
        QTest::newRow("blank typed around a book code")
            << QStringList() << QStringList{"1001| TP001"} << noBook << notice << "" << QStringList() << "staff?"
            << "book?";
        // The book lookup and loan check ignore letter case, but the new row stores "tp001" as
        // typed.
        QTest::newRow("letter case differs: stored as typed")
            << QStringList() << QStringList{"1001|tp001"} << ok << info << " 1" << QStringList{"1001|tp001|today"}
            << "new loan" << "loan?book";
        // TP001 out to 1002 also blocks "tp001", so the loan check ignores case too.
        QTest::newRow("letter case differs: still the same book")
            << QStringList{"1002|TP001"} << QStringList{"1001|tp001"} << out << notice << ""
            << QStringList{"1002|TP001|2020-01-02"} << "staff?" << "loan?book";
        // Empty texts match no staff number and stop at the first check.
        QTest::newRow("both boxes empty") << QStringList() << QStringList{"|"} << noStaff << notice << ""
                                          << QStringList() << "staff?" << "book";
        QTest::newRow("book box empty") << QStringList() << QStringList{"1001|"} << noBook << notice << ""
                                        << QStringList() << "staff?" << "book?";
    }

    void lendBook()
    {
        runCase<LendingWindow>();
    }

    // After a success the window's current recordset rests on the new row, with no edit left
    // pending.
    void newLoanRowIsCurrentInTheWindowsRecordset()
    {
        arrange({"1001|TP001"});
        auto& window = Forms::show<LendingWindow>();
        press(&window, {"1002|TP003"});
        const RecordsetPtr loans = window.ownCurrentRecordset();
        QVERIFY(loans->hasCurrentRow());
        QCOMPARE(loans->editMode(), Recordset::EditNone);
        QCOMPARE(loans->field(QStringLiteral("工号")).toString(), QStringLiteral("1002"));
        QCOMPARE(loans->field(QStringLiteral("图书编码")).toString(), QStringLiteral("TP003"));
        const QString lentOn = loans->field(QStringLiteral("借阅时间")).toString();
        // The date is printed on failure so a bad value shows in the log.
        QVERIFY2(isToday(lentOn), qPrintable(lentOn));
    }

    // ---- returns ----------------------------------------------------------

    void returnBook_data()
    {
        addLoanColumns();
        const int notice = int(MessageIcon::notice);
        const QString ok = QStringLiteral("还书成功!");
        const QString notHeld = QStringLiteral("您没有借阅此图书!");
        const QString noStaff = QStringLiteral("没有此工号!");
        const QString noBook = QStringLiteral("没有此图书编号!");

        // Returns show every message, success included, with the notice icon; success leaves the
        // current recordset without a query and the count shows loans still held.
        QTest::newRow("one of two loans") << QStringList{"1001|TP001", "1001|TP002"} << QStringList{"1001|TP001"}
                                          << ok << notice << " 1" << QStringList{"1001|TP002|2020-01-02"} << "none"
                                          << "holding";
        QTest::newRow("last loan") << QStringList{"1001|TP001", "1002|TP002"} << QStringList{"1001|TP001"} << ok
                                   << notice << " 0" << QStringList{"1002|TP002|2020-01-02"} << "none" << "holding";
        // A staff member with no loans is refused after counting, so Label3 shows " 0" and the
        // holding query never runs.
        QTest::newRow("no loans at all") << QStringList{"1002|TP001"} << QStringList{"1001|TP001"} << notHeld
                                         << notice << " 0" << QStringList{"1002|TP001|2020-01-02"} << "loan?staff"
                                         << "book?";
        // The staff member holds other books, so the click reaches the holding check, is refused
        // there, and leaves Label3 empty.
        QTest::newRow("book out to somebody else")
            << QStringList{"1001|TP002", "1002|TP001"} << QStringList{"1001|TP001"} << notHeld << notice << ""
            << QStringList{"1001|TP002|2020-01-02", "1002|TP001|2020-01-02"} << "loan?staff" << "holding";
        QTest::newRow("book not out") << QStringList{"1001|TP002"} << QStringList{"1001|TP001"} << notHeld << notice
                                      << "" << QStringList{"1001|TP002|2020-01-02"} << "loan?staff" << "holding";
        // The first click returns the only loan; the repeat finds none and shows " 0".
        QTest::newRow("twice in a row, last loan") << QStringList{"1001|TP001"} << QStringList{"1001|TP001", "again"}
                                                   << notHeld << notice << " 0" << QStringList() << "loan?staff"
                                                   << "book?";
        QTest::newRow("twice in a row, loans left")
            << QStringList{"1001|TP001", "1001|TP002"} << QStringList{"1001|TP001", "again"} << notHeld << notice
            << " 1" << QStringList{"1001|TP002|2020-01-02"} << "loan?staff" << "holding";
        // "tp001" deletes the loan stored as "TP001".
        QTest::newRow("letter case differs") << QStringList{"1001|TP001"} << QStringList{"1001|tp001"} << ok << notice
                                             << " 0" << QStringList() << "none" << "holding";
        // The holding check and the delete match the loan rows as the
        // lending stored them: keys that differ only in blanks are other
        // staff members' or other books' loans.
        QTest::newRow("another staff member's loan under the trimmed keys")
            << QStringList{" 10 05 |TP001", "10 05|TP 9"} << QStringList{" 10 05 | TP 9 "} << notHeld << notice << ""
            << QStringList{" 10 05 |TP001|2020-01-02", "10 05|TP 9|2020-01-02"} << "loan?staff" << "holding";
        // Typed blank-padded keys match the loan stored with the same blanks, and it is deleted.
        QTest::newRow("held under blank-padded keys")
            << QStringList{" 10 05 | TP 9 "} << QStringList{" 10 05 | TP 9 "} << ok << notice << " 0"
            << QStringList() << "none" << "holding";
        // Only " TP 9 " is returned; the unpadded "TP 9" loan stays, so one loan is left.
        QTest::newRow("the blank-padded book of two lookalikes")
            << QStringList{"1001| TP 9 ", "1001|TP 9"} << QStringList{"1001| TP 9 "} << ok << notice << " 1"
            << QStringList{"1001|TP 9|2020-01-02"} << "none" << "holding";
        // " 10 05 " holds TP006 but not TP005, which is out to "10 05", so nothing is deleted.
        QTest::newRow("a book out to the unpadded staff number")
            << QStringList{" 10 05 |TP006", "10 05|TP005"} << QStringList{" 10 05 |TP005"} << notHeld << notice << ""
            << QStringList{" 10 05 |TP006|2020-01-02", "10 05|TP005|2020-01-02"} << "loan?staff" << "holding";
        QTest::newRow("unknown staff and unknown book")
            << QStringList{"1001|TP001"} << QStringList{"9999|XX999"} << noStaff << notice << ""
            << QStringList{"1001|TP001|2020-01-02"} << "staff?" << "book";
        QTest::newRow("unknown book") << QStringList{"1001|TP001"} << QStringList{"1001|XX999"} << noBook << notice
                                      << "" << QStringList{"1001|TP001|2020-01-02"} << "staff?" << "book?";
        // A trailing blank makes the code unknown.
        QTest::newRow("blank typed around the book code")
            << QStringList{"1001|TP001"} << QStringList{"1001|TP001 "} << noBook << notice << ""
            << QStringList{"1001|TP001|2020-01-02"} << "staff?" << "book?";
        QTest::newRow("both boxes empty") << QStringList{"1001|TP001"} << QStringList{"|"} << noStaff << notice << ""
                                          << QStringList{"1001|TP001|2020-01-02"} << "staff?" << "book";
        QTest::newRow("book box empty") << QStringList{"1001|TP001"} << QStringList{"1001|"} << noBook << notice
                                        << "" << QStringList{"1001|TP001|2020-01-02"} << "staff?" << "book?";
    }

    void returnBook()
    {
        runCase<ReturnsWindow>();
    }

    void bookCanBeLentAgainAfterItsReturn()
    {
        arrange({"1001|TP001"});
        auto& returns = Forms::show<ReturnsWindow>();
        press(&returns, {"1001|TP001"});
        // A return shows its success message before the same book is lent again.
        QCOMPARE(lastMessage(), QStringLiteral("还书成功!"));

        auto& lending = Forms::show<LendingWindow>();
        press(&lending, {"1002|TP001"});
        QCOMPARE(lastMessage(), QStringLiteral("借阅成功！"));
        verifyOnlyIcon(MessageIcon::info);
        // The returned row is gone and the new loan is the only row.
        QCOMPARE(loanRows(), QStringList{"1002|TP001|today"});
        // Each window keeps its own count.
        QCOMPARE(label3(&returns), QStringLiteral(" 0"));
        QCOMPARE(label3(&lending), QStringLiteral(" 1"));
    }

    void lendUpToTheLimitThenReturnOne()
    {
        arrange();
        auto& lending = Forms::show<LendingWindow>();
        // Each code is a separate press, so each click sees the loans of the ones before.
        for (const char* code : {"TP001", "TP002", "TP003", "TP004"})
            press(&lending, {QStringLiteral("1003|") + QString::fromLatin1(code)});
        QCOMPARE(label3(&lending), QStringLiteral(" 4"));
        press(&lending, {"1003|TP005"});
        QCOMPARE(lastMessage(), QStringLiteral("借阅图书已超限（>4）!"));

        auto& returns = Forms::show<ReturnsWindow>();
        // Returning TP002 leaves 1003 three loans, counted " 3".
        press(&returns, {"1003|TP002"});
        QCOMPARE(label3(&returns), QStringLiteral(" 3"));

        // The boxes still hold 1003|TP005 from the refused press, now within the limit after the
        // return.
        press(&lending, {"again"});
        QCOMPARE(lastMessage(), QStringLiteral("借阅成功！"));
        QCOMPARE(label3(&lending), QStringLiteral(" 4"));
        // rows gives cells as text, so the count compares as "4".
        QCOMPARE(rows(QStringLiteral("select count(*) from record where 工号='1003'")).value(0).value(0),
                 QStringLiteral("4"));
    }

    // A write the database refuses is a failure of the click, not a result:
    // no success is reported and the loans stay as they were.
    void refusedWriteIsAFailure()
    {
        arrange({"1001|TP001"});
        // These triggers abort every insert and delete on record, so any write the click tries
        // fails in the database.
        exec(QStringLiteral("CREATE TRIGGER no_writes_insert BEFORE INSERT ON record BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        exec(QStringLiteral("CREATE TRIGGER no_writes_delete BEFORE DELETE ON record BEGIN SELECT RAISE(ABORT, 'locked'); END"));

        auto& lending = Forms::show<LendingWindow>();
        // 1002 and TP002 exist, TP002 is not out and 1002 holds nothing, so the checks pass and
        // the insert is what fails, with the exception reaching out of the click.
        QVERIFY_THROWS_EXCEPTION(std::exception, press(&lending, {"1002|TP002"}));
        QVERIFY(lastMessage() != QStringLiteral("借阅成功！"));

        auto& returns = Forms::show<ReturnsWindow>();
        QVERIFY_THROWS_EXCEPTION(std::exception, press(&returns, {"1001|TP001"}));
        QVERIFY(lastMessage() != QStringLiteral("还书成功!"));
        // The failed return leaves the count unset.
        QCOMPARE(label3(&returns), QString());
        QCOMPARE(loanRows(), QStringList{"1001|TP001|2020-01-02"});
    }

    // A second desk on the same file writes the loans table just as this
    // desk's click asks for the write lock. The click's checks run under the
    // lock, after that write, and see it: the book is not lent twice, the
    // loan limit holds, and a book the other desk took back first is not
    // reported as returned here. Checks made before the lock would miss it.
    void checksRunUnderTheWriteLock_data()
    {
        QTest::addColumn<bool>("returnsWindow");
        QTest::addColumn<QStringList>("loans");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("rowsAfter");

        const QStringList three = {"1001|TP001", "1001|TP002", "1001|TP003"};
        const QStringList threeRows = {"1001|TP001|2020-01-02", "1001|TP002|2020-01-02", "1001|TP003|2020-01-02"};
        // The other desk lends TP001 to 1002 first; this desk's check sees that row and refuses,
        // so only the other desk's loan exists.
        QTest::newRow("the same book lent at once")
            << false << QStringList() << "1001|TP001" << "INSERT INTO record VALUES ('1002', 'TP001', '2020-01-02')"
            << "此图书已经被借阅！" << QStringList{"1002|TP001|2020-01-02"};
        // Three held plus the other desk's TP005 make four, so this desk's TP004 is refused as
        // over the limit.
        QTest::newRow("a fifth loan at once")
            << false << three << "1001|TP004" << "INSERT INTO record VALUES ('1001', 'TP005', '2020-01-02')"
            << "借阅图书已超限（>4）!" << (threeRows + QStringList{"1001|TP005|2020-01-02"});
        // The other desk's delete empties record before this desk's holding check, which then
        // refuses.
        QTest::newRow("the same book returned at once")
            << true << QStringList{"1001|TP001"} << "1001|TP001"
            << "DELETE FROM record WHERE 工号='1001' AND 图书编码='TP001'" << "您没有借阅此图书!" << QStringList();
    }

    void checksRunUnderTheWriteLock()
    {
        QFETCH(bool, returnsWindow);
        QFETCH(QStringList, loans);
        QFETCH(QString, press);
        QFETCH(QString, otherDesk);
        QFETCH(QString, message);
        QFETCH(QStringList, rowsAfter);

        arrange(loans);
        // A conditional expression needs one type, so both windows are cast to their shared base.
        LoanWindow& window = returnsWindow ? static_cast<LoanWindow&>(Forms::show<ReturnsWindow>())
                                           : static_cast<LoanWindow&>(Forms::show<LendingWindow>());
        // The other desk gets the same database file, its statement and this desk's current
        // connection.
        OtherDesk other(databasePath(), otherDesk, Database::DbConnection);
        // this-> is needed because the local QString named press hides the member function.
        this->press(&window, {press});

        // SQLITE_OK shows the other desk's statement ran, so the expected rows include its write.
        QCOMPARE(other.result(), SQLITE_OK);
        QCOMPARE(lastMessage(), message);
        QCOMPARE(loanRows(), rowsAfter);
    }

    // ---- long and hostile texts -------------------------------------------

    void hostileTexts_data()
    {
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("message");

        const QString noStaff = QStringLiteral("没有此工号!");
        const QString noBook = QStringLiteral("没有此图书编号!");
        // An ideographic space, which the windows must not treat as ordinary blank or trim.
        const QString blank = QString(QChar(0x3000));
        QTest::newRow("long staff number") << "100100100100100100" << "TP001" << noStaff;
        QTest::newRow("long book code") << "1001" << "TP001TP001TP001TP001" << noBook;
        // The quote stays part of the bound text, so it matches no staff number instead of every
        // row.
        QTest::newRow("quote that closes a literal") << "1001' or '1'='1" << "TP001" << noStaff;
        QTest::newRow("statement after a quote") << "1001" << "TP001'; delete from record; --" << noBook;
        QTest::newRow("double quotes") << "\"1001\"" << "TP001" << noStaff;
        // "%" matches nothing, so lookups compare by equality, not by pattern.
        QTest::newRow("percent as a wildcard") << "%" << "%" << noStaff;
        QTest::newRow("percent in a book code") << "1001" << "TP%" << noBook;
        QTest::newRow("underscore as a wildcard") << "100_" << "TP001" << noStaff;
        QTest::newRow("emoji") << "1001" << QStringLiteral("📚TP001") << noBook;
        QTest::newRow("ideographic blank before") << blank + "1001" << "TP001" << noStaff;
        QTest::newRow("ideographic blank after") << "1001" << "TP001" + blank << noBook;
        // A run of 300 characters in each box; the staff box is checked first, so the staff
        // message shows.
        QTest::newRow("long texts in both boxes") << QString(300, QLatin1Char('9')) << QString(300, QChar(0x4E66))
                                                  << noStaff;
    }

    // Refused with its message in both windows, and nothing in the file changes.
    void hostileTexts()
    {
        QFETCH(QString, staff);
        QFETCH(QString, book);
        QFETCH(QString, message);

        arrange({"1001|TP002"});
        // Joins every loan row with counts of workers, books and schema objects; any changed loan,
        // added worker or book, or new table or trigger changes the result. The arranged loan
        // keeps the join from being empty.
        const QList<QStringList> before = rows(QStringLiteral("select * from record, (select count(*) from worker), "
                                                              "(select count(*) from book), (select count(*) from "
                                                              "sqlite_master)"));
        auto& lending = Forms::show<LendingWindow>();
        auto& returns = Forms::show<ReturnsWindow>();
        // Types each text whole rather than through press, then checks the same refusal in both
        // windows.
        for (QWidget* window : {static_cast<QWidget*>(&lending), static_cast<QWidget*>(&returns)}) {
            closeMessages();
            type(box(window, "Text1"), staff);
            type(box(window, "Text2"), book);
            click(child<xpcmdbutton>(window, QStringLiteral("Command1")));
            QCOMPARE(lastMessage(), message);
            verifyOnlyIcon(MessageIcon::notice);
            // A refused click never sets the count.
            QCOMPARE(label3(window), QString());
        }
        QCOMPARE(rows(QStringLiteral("select * from record, (select count(*) from worker), (select count(*) from "
                                     "book), (select count(*) from sqlite_master)")),
                 before);
    }

    void hostileKeysThatExistAreStoredExactly_data()
    {
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("book");

        const QString blank = QString(QChar(0x3000));
        QTest::newRow("longer than eight") << "100100100100100" << "ISBN-978-7-04-019583-6";
        QTest::newRow("quotes") << "O'Brien\"1\"" << "TP'); delete from record; --";
        QTest::newRow("percent and underscore") << "10%_" << "TP_%";
        QTest::newRow("emoji") << QStringLiteral("👩💼01") << QStringLiteral("📚TP");
        QTest::newRow("ideographic blanks") << blank + "1001" + blank << "TP" + blank + "001";
        QTest::newRow("long") << QString(300, QLatin1Char('7')) << QString(300, QChar(0x4E66));
    }

    // Keys that exist as typed are lent and returned exactly as typed, and
    // lookalike keys are not touched.
    void hostileKeysThatExistAreStoredExactly()
    {
        QFETCH(QString, staff);
        QFETCH(QString, book);

        arrange({"1001|TP001", "1002|TP002"});
        // Only the key column is given; the new key exists exactly as typed.
        exec(QStringLiteral("INSERT INTO worker (工号) VALUES (?)"), {staff});
        exec(QStringLiteral("INSERT INTO book (图书编码) VALUES (?)"), {book});

        auto& lending = Forms::show<LendingWindow>();
        press(&lending, {staff + QLatin1Char('|') + book});
        QCOMPARE(lastMessage(), QStringLiteral("借阅成功！"));
        // The count covers only the new staff member's single loan.
        QCOMPARE(label3(&lending), QStringLiteral(" 1"));
        // The newest row holds the staff number and book code with every character as typed.
        QCOMPARE(rows(QStringLiteral("select 工号, 图书编码 from record where rowid = (select max(rowid) from record)")),
                 (QList<QStringList>{{staff, book}}));
        // Two arranged loans plus this one.
        QCOMPARE(rows(QStringLiteral("select count(*) from record")).value(0).value(0), QStringLiteral("3"));

        // The same texts again find the new loan and are refused.
        press(&lending, {"again"});
        QCOMPARE(lastMessage(), QStringLiteral("此图书已经被借阅！"));

        auto& returns = Forms::show<ReturnsWindow>();
        press(&returns, {staff + QLatin1Char('|') + book});
        QCOMPARE(lastMessage(), QStringLiteral("还书成功!"));
        QCOMPARE(label3(&returns), QStringLiteral(" 0"));
        // Only the exact row is deleted; the two arranged loans remain.
        QCOMPARE(loanRows(), (QStringList{"1001|TP001|2020-01-02", "1002|TP002|2020-01-02"}));
    }

    // ---- the windows ------------------------------------------------------

    void layouts()
    {
        arrange();
        auto& lending = Forms::show<LendingWindow>();
        // Object names, titles, sizes and captions are fixed expectations for each window.
        QCOMPARE(lending.objectName(), QStringLiteral("Form4"));
        QCOMPARE(lending.windowTitle(), QStringLiteral("借书管理"));
        QCOMPARE(lending.size(), QSize(331, 221));
        QCOMPARE(child<xpcmdbutton>(&lending, "Command1")->Caption(), QStringLiteral("借      出"));
        QCOMPARE(child<xpcmdbutton>(&lending, "Command2")->Caption(), QStringLiteral("退  出"));
        QCOMPARE(child<QLabel>(&lending, "Label1")->text(), QStringLiteral("工   号"));
        QCOMPARE(child<QLabel>(&lending, "Label2")->text(), QStringLiteral("图书编号"));
        QCOMPARE(child<QLabel>(&lending, "Label4")->text(), QStringLiteral("借书总数"));

        auto& returns = Forms::show<ReturnsWindow>();
        QCOMPARE(returns.objectName(), QStringLiteral("Form5"));
        QCOMPARE(returns.windowTitle(), QStringLiteral("还书管理"));
        QCOMPARE(returns.size(), QSize(384, 282));
        QCOMPARE(child<xpcmdbutton>(&returns, "Command1")->Caption(), QStringLiteral("还      书"));
        QCOMPARE(child<xpcmdbutton>(&returns, "Command2")->Caption(), QStringLiteral("退  出"));
        QCOMPARE(child<QLabel>(&returns, "Label1")->text(), QStringLiteral(" 工   号"));
        QCOMPARE(child<QLabel>(&returns, "Label4")->text(), QStringLiteral("未还书总数"));
        // The returns count is drawn in red.
        QCOMPARE(child<QLabel>(&returns, "Label3")->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        for (DeskWindow* window : {static_cast<DeskWindow*>(&lending), static_cast<DeskWindow*>(&returns)}) {
            // Both windows draw their own frame and buttons.
            QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(box(window, "Text1")->text(), QString());
            QCOMPARE(box(window, "Text2")->text(), QString());
            QCOMPARE(label3(window), QString());
            const QFont font = child<xpcmdbutton>(window, "Command1")->font();
            QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(font.pointSizeF(), 8.25);
            // The light-yellow ground shows beside the labels.
            const QImage image = window->grab().toImage();
            // A pixel two in from the left edge, a little above the middle, must show the
            // light-yellow ground.
            QCOMPARE(image.pixelColor(2, window->height() / 2 - 20), QColor(0xff, 0xff, 0xc0));
        }
    }

    void loadOpensItsOwnConnectionAndRecordsets()
    {
        arrange();
        // A connection is opened first so there is one for the window's load to replace.
        Database::OpenConnection();
        const ConnectionPtr before = Database::DbConnection;
        auto& window = Forms::show<ReturnsWindow>();
        QVERIFY(Database::DbConnection != before);
        verifyRecordsets(window, QStringLiteral("worker"), QStringLiteral("book"));
        // Five staff rows and seven book rows, as arrange wrote them.
        QCOMPARE(window.ownCurrentRecordset()->recordCount(), 5);
        QCOMPARE(window.ownLookupRecordset()->recordCount(), 7);
    }

    void oneInstanceEach()
    {
        arrange();
        auto& first = Forms::show<LendingWindow>();
        press(&first, {"1001|TP001"});
        const ConnectionPtr connection = Database::DbConnection;
        // A second show returns the instance already loaded, with its connection, texts and count
        // intact.
        auto& again = Forms::show<LendingWindow>();
        QCOMPARE(&again, &first);
        QCOMPARE(Database::DbConnection, connection);
        QCOMPARE(box(&again, "Text1")->text(), QStringLiteral("1001"));
        QCOMPARE(label3(&again), QStringLiteral(" 1"));
        // Each window type has its own instance.
        QVERIFY(static_cast<QWidget*>(&Forms::show<ReturnsWindow>()) != static_cast<QWidget*>(&first));
    }

    void closingButtons_data()
    {
        QTest::addColumn<bool>("returnsWindow");
        QTest::addColumn<QString>("button");
        QTest::newRow("lending 退  出") << false << "Command2";
        QTest::newRow("lending close box") << false << "xptopbuttons1";
        QTest::newRow("returns 退  出") << true << "Command2";
        QTest::newRow("returns close box") << true << "xptopbuttons1";
    }

    // Each way of closing unloads; the next opening starts afresh.
    void closingButtons()
    {
        QFETCH(bool, returnsWindow);
        QFETCH(QString, button);

        arrange({"1001|TP001"});
        // Opens whichever window the row names, as its shared base type.
        auto open = [&]() -> LoanWindow& {
            if (returnsWindow)
                return Forms::show<ReturnsWindow>();
            return Forms::show<LendingWindow>();
        };
        LoanWindow* window = &open();
        // TP001 is already out to 1001, so lending uses TP002; either click sets Label3, so a
        // reset after reopening can be seen.
        press(window, {returnsWindow ? "1001|TP001" : "1001|TP002"});
        QVERIFY(!label3(window).isEmpty());
        const ConnectionPtr connection = Database::DbConnection;

        // Command2 is a command button and the close box a top button, so each needs its own child
        // type.
        if (button == QStringLiteral("Command2"))
            click(child<xpcmdbutton>(window, button));
        else
            click(child<xptopbuttons>(window, button));
        // Either way of closing must unload the window, not just hide it.
        QVERIFY(returnsWindow ? !Forms::isLoaded<ReturnsWindow>() : !Forms::isLoaded<LendingWindow>());

        window = &open();
        QCOMPARE(box(window, "Text1")->text(), QString());
        QCOMPARE(box(window, "Text2")->text(), QString());
        QCOMPARE(label3(window), QString());
        // Reopening loads afresh and opens a new connection.
        QVERIFY(Database::DbConnection != connection);
    }

    void minimiseButton()
    {
        arrange();
        for (LoanWindow* window : {static_cast<LoanWindow*>(&Forms::show<LendingWindow>()),
                                   static_cast<LoanWindow*>(&Forms::show<ReturnsWindow>())}) {
            // xptopbuttons2 minimises the window.
            click(child<xptopbuttons>(window, "xptopbuttons2"));
            QVERIFY(window->windowState() & Qt::WindowMinimized);
        }
        // Minimising leaves both windows loaded.
        QVERIFY(Forms::isLoaded<LendingWindow>());
        QVERIFY(Forms::isLoaded<ReturnsWindow>());
    }

    void mainGridIsNotRefreshed()
    {
        arrange();
        // Starts the desk and logs in as admin so the main window shows its grid.
        startDesk();
        loginAsAdmin();
        auto* main = Forms::ifLoaded<MainWindow>();
        QVERIFY(main && main->isVisible());
        const RecordsetPtr shown = main->windowRecordset();
        auto* grid = child<QTableView>(main, "DataGrid1");
        const int shownRows = grid->model()->rowCount();

        press(&Forms::show<LendingWindow>(), {"1001|TP001"});
        press(&Forms::show<ReturnsWindow>(), {"1001|TP001"});
        // Lending and returning leave the main window on the same recordset with the same row
        // count.
        QCOMPARE(main->windowRecordset(), shown);
        QCOMPARE(grid->model()->rowCount(), shownRows);
        QCOMPARE(static_cast<RecordsetModel*>(grid->model())->recordset(), shown);
    }
};

// Creates the application and one test object, then runs every private slot; the moc include
// supplies the meta-object code for Q_OBJECT in this source file.
QTEST_MAIN(LoansTest)
#include "loans_test.moc"

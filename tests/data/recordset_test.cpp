/*
 * Tests Database, Recordset, Connection, Transaction and RecordsetModel together. For each test,
 * init creates a fresh temporary folder with a newly built database, a private connection m_db
 * used to set up rows and to act as another desk, and the program-wide connection opened by
 * Database::OpenConnection. Tests open tables through Database::OpenTable, which replaces
 * Database::CurrentRecordset, then move and edit that recordset. They read the file back through
 * separate queries to see what was really written. Coverage includes navigation past both ends,
 * pending edits saved or cancelled, bound parameters, writes refused after another connection
 * changed the row, transaction locking, and orderly exit of a child process.
 */
#include "data/Connection.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/RecordsetModel.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

// The record-set layer against a real database file in a temporary folder.
class RecordsetTest : public QObject
{
    Q_OBJECT

private:
    // Owns the temporary folder; cleanup releases it last, after every connection to the file is
    // closed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A second connection to the same file, independent of the program-wide one.
    ConnectionPtr m_db;

    // Inserts one row per code through m_db, with title "title " + code and fixed values in the
    // other columns. Duplicate codes are allowed, as updateHitsExactlyTheRowHeldAmongEqualRows
    // relies on.
    void addBooks(const QStringList& codes)
    {
        for (const QString& code : codes)
            m_db->execute(QStringLiteral("INSERT INTO book VALUES (?, ?, 'a', 'p', '2026-01-01')"),
                          {code, QStringLiteral("title ") + code});
    }

    // Reads every code back in rowid order through a fresh query, so the file's contents are seen
    // apart from the recordset under test.
    QStringList codesInTable()
    {
        auto rs = Database::Query(QStringLiteral("select * from book order by rowid"), {});
        QStringList codes;
        // On an empty table the fresh query starts at eof, so the result is an empty list.
        for (; !rs->eof(); rs->moveNext())
            codes << rs->field(QStringLiteral("图书编码")).toString();
        return codes;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // Database keeps program-wide state, so it is reset before pointing at the new folder;
        // otherwise the previous test's recordset and connection would carry over.
        Database::reset();
        Database::setApplicationFolder(m_dir->path());
        // The file must exist before either connection opens, since Connection::open refuses a
        // missing file (see missingFileFailsWithoutCreatingIt).
        createTestDatabase(Database::databasePath());
        m_db = Connection::open(Database::databasePath());
        Database::OpenConnection();
    }

    void cleanup()
    {
        // Both connections are closed before the folder is removed, so no connection still holds
        // the file when it is deleted.
        m_db.reset();
        Database::reset();
        m_dir.reset();
    }

    void emptyTableIsBothBofAndEof()
    {
        Database::OpenTable(QStringLiteral("book"));
        auto rs = Database::CurrentRecordset;
        QVERIFY(rs->isOpen());
        QCOMPARE(rs->recordCount(), 0);
        QVERIFY(rs->bof());
        QVERIFY(rs->eof());
        // With no current row, reading a field throws DbError instead of returning a value.
        QVERIFY_THROWS_EXCEPTION(DbError, rs->field(QStringLiteral("图书编码")));
    }

    // Trace: start on A, and movePrevious reaches bof. A second movePrevious throws. moveNext
    // returns to A, two more moveNext calls pass B into eof, and a third throws. movePrevious then
    // lands on B.
    void movesPastBothEnds()
    {
        addBooks({QStringLiteral("A"), QStringLiteral("B")});
        Database::OpenTable(QStringLiteral("book"));
        auto rs = Database::CurrentRecordset;
        QCOMPARE(rs->recordCount(), 2);
        QVERIFY(!rs->bof());
        QCOMPARE(rs->field(QStringLiteral("图书编码")).toString(), QStringLiteral("A"));
        rs->movePrevious();
        QVERIFY(rs->bof());
        QVERIFY(!rs->eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs->movePrevious());
        rs->moveNext();
        QCOMPARE(rs->field(QStringLiteral("图书编码")).toString(), QStringLiteral("A"));
        rs->moveNext();
        rs->moveNext();
        QVERIFY(rs->eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs->moveNext());
        rs->movePrevious();
        QCOMPARE(rs->field(QStringLiteral("图书编码")).toString(), QStringLiteral("B"));
    }

    void emptyFieldReadsAsNull()
    {
        m_db->execute(QStringLiteral("INSERT INTO book (图书编码) VALUES ('X')"));
        Database::OpenTable(QStringLiteral("book"));
        // A column left out of the INSERT reads as a null QVariant.
        QVERIFY(Database::CurrentRecordset->field(QStringLiteral("作者")).isNull());
        QVERIFY(!Database::CurrentRecordset->field(QStringLiteral("图书编码")).isNull());
    }

    void addNewThenCancelReturnsToThePreviousRow()
    {
        addBooks({QStringLiteral("A"), QStringLiteral("B")});
        Database::OpenTable(QStringLiteral("book"));
        auto rs = Database::CurrentRecordset;
        rs->moveNext();
        rs->addNew();
        rs->setField(QStringLiteral("图书编码"), QStringLiteral("NEW"));
        QCOMPARE(rs->field(QStringLiteral("图书编码")).toString(), QStringLiteral("NEW"));
        // Cancelling the new row returns to B, the row that was current before addNew, and writes
        // nothing.
        rs->cancelUpdate();
        QCOMPARE(rs->field(QStringLiteral("图书编码")).toString(), QStringLiteral("B"));
        QCOMPARE(rs->recordCount(), 2);
        QCOMPARE(codesInTable(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }

    void addNewThenUpdateStaysOnTheNewRowAsStored()
    {
        addBooks({QStringLiteral("A")});
        Database::OpenTable(QStringLiteral("book"));
        auto rs = Database::CurrentRecordset;
        rs->addNew();
        rs->setField(QStringLiteral("图书编码"), QStringLiteral("  N'1%  "));
        rs->setField(QStringLiteral("图书名称"), QStringLiteral("书"));
        rs->update();
        QCOMPARE(rs->recordCount(), 2);
        // Quotes, the percent sign and surrounding blanks are stored unchanged, and after update
        // the recordset stays on the new row.
        QCOMPARE(rs->field(QStringLiteral("图书编码")).toString(), QStringLiteral("  N'1%  "));
        QVERIFY(rs->field(QStringLiteral("作者")).isNull());
        QCOMPARE(codesInTable(), (QStringList{QStringLiteral("A"), QStringLiteral("  N'1%  ")}));
    }

    void movingOffAPendingRowSavesIt()
    {
        addBooks({QStringLiteral("A"), QStringLiteral("B")});
        Database::OpenTable(QStringLiteral("book"));
        auto rs = Database::CurrentRecordset;
        rs->setField(QStringLiteral("图书名称"), QStringLiteral("changed"));
        // The change was never followed by update, yet moving off the row writes it to the file,
        // as the separate query shows.
        rs->moveNext();
        auto check = Database::Query(QStringLiteral("select * from book where [图书编码]=?"), {QStringLiteral("A")});
        QCOMPARE(check->field(QStringLiteral("图书名称")).toString(), QStringLiteral("changed"));
    }

    void addNewSavesThePendingChangeOfTheRowItLeaves()
    {
        addBooks({QStringLiteral("A")});
        Database::OpenTable(QStringLiteral("book"));
        auto rs = Database::CurrentRecordset;
        rs->setField(QStringLiteral("作者"), QStringLiteral("someone"));
        // addNew saves the pending change of the row it leaves, even though the new row is then
        // cancelled.
        rs->addNew();
        rs->cancelUpdate();
        auto check = Database::Query(QStringLiteral("select * from book"), {});
        QCOMPARE(check->field(QStringLiteral("作者")).toString(), QStringLiteral("someone"));
    }

    void updateHitsExactlyTheRowHeldAmongEqualRows()
    {
        // All three rows share one code, so the writes must find their row by something other than
        // the code.
        addBooks({QStringLiteral("SAME"), QStringLiteral("SAME"), QStringLiteral("SAME")});
        Database::OpenTable(QStringLiteral("book"));
        auto rs = Database::CurrentRecordset;
        rs->moveNext();
        rs->setField(QStringLiteral("图书名称"), QStringLiteral("second"));
        rs->update();
        rs->moveNext();
        rs->deleteCurrent();
        // Expected: the first row is untouched, the second has the new title and the third is
        // gone.
        auto check = Database::Query(QStringLiteral("select * from book order by rowid"), {});
        QCOMPARE(check->recordCount(), 2);
        QCOMPARE(check->field(QStringLiteral("图书名称")).toString(), QStringLiteral("title SAME"));
        check->moveNext();
        QCOMPARE(check->field(QStringLiteral("图书名称")).toString(), QStringLiteral("second"));
    }

    void deleteThenRequeryShowsTheRowsLeft()
    {
        addBooks({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        Database::OpenTable(QStringLiteral("book"));
        auto rs = Database::CurrentRecordset;
        rs->moveNext();
        // The delete reaches the file at once, but the recordset keeps its rows until requery.
        rs->deleteCurrent();
        QCOMPARE(codesInTable(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        // Requery reads the rows again and returns to the first row, position 0.
        rs->requery();
        QCOMPARE(rs->recordCount(), 2);
        QCOMPARE(rs->position(), 0);
        QCOMPARE(rs->field(QStringLiteral("图书编码")).toString(), QStringLiteral("A"));
    }

    void closeThenOpenHoldsTheNewRows()
    {
        addBooks({QStringLiteral("A"), QStringLiteral("B")});
        Database::OpenTable(QStringLiteral("book"));
        auto rs = Database::CurrentRecordset;
        rs->close();
        QVERIFY(!rs->isOpen());
        // A closed recordset throws on movement until it is opened again.
        QVERIFY_THROWS_EXCEPTION(DbError, rs->moveNext());
        // The same object reopens with new SQL, a connection and bound parameters.
        rs->open(QStringLiteral("select * from book where [图书编码]=?"), Database::DbConnection, {QStringLiteral("B")});
        QCOMPARE(rs->recordCount(), 1);
        QCOMPARE(rs->field(QStringLiteral("图书编码")).toString(), QStringLiteral("B"));
    }

    void parametersCarryQuotesAndPercentAsPlainText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("looked");
        QTest::addColumn<int>("found");
        QTest::newRow("apostrophe") << "O'Brien" << "O'Brien" << 1;
        // The bound value is compared with =, not LIKE, so "%" matches only itself.
        QTest::newRow("percent is no pattern in equality") << "A%" << "A%" << 1;
        QTest::newRow("percent does not match others") << "ABC" << "A%" << 0;
        // Equality ignores letter case here, but a trailing blank makes a difference.
        QTest::newRow("letter case ignored") << "TP001" << "tp001" << 1;
        QTest::newRow("blanks count") << "TP001" << "TP001 " << 0;
        // The quote text is bound as a value, so it matches nothing and changes nothing.
        QTest::newRow("injection text") << "X" << "X' OR '1'='1" << 0;
        QTest::newRow("empty finds empty") << "" << "" << 1;
        QTest::newRow("long text") << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKLMNOP" << 1;
    }

    void parametersCarryQuotesAndPercentAsPlainText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, looked);
        QFETCH(int, found);
        addBooks({stored, QStringLiteral("other")});
        auto rs = Database::KeyLookup(QStringLiteral("select * from book where [图书编码]=?"), looked);
        QCOMPARE(rs->recordCount(), found);
        // The table still holds both rows, so the lookup text did not alter it.
        QCOMPARE(codesInTable().size(), 2);
    }

    void holdersKeepTheOldRecordsetAfterOpenTableReplacesIt()
    {
        addBooks({QStringLiteral("A"), QStringLiteral("B")});
        Database::OpenTable(QStringLiteral("book"));
        // A shared pointer held here keeps the old recordset alive after OpenTable replaces
        // CurrentRecordset.
        RecordsetPtr held = Database::CurrentRecordset;
        RecordsetModel grid;
        grid.setRecordset(held);
        Database::OpenTable(QStringLiteral("worker"));
        QVERIFY(Database::CurrentRecordset != held);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.data(grid.index(1, 0)).toString(), QStringLiteral("B"));
        // The old recordset still writes through its own connection.
        held->moveNext();
        held->setField(QStringLiteral("作者"), QStringLiteral("kept"));
        held->update();
        // Column 2 of row 1 is the author field of B, and the model bound to the held recordset
        // shows the change.
        QCOMPARE(grid.data(grid.index(1, 2)).toString(), QStringLiteral("kept"));
        auto check = Database::KeyLookup(QStringLiteral("select * from book where [图书编码]=?"), QStringLiteral("B"));
        QCOMPARE(check->field(QStringLiteral("作者")).toString(), QStringLiteral("kept"));
    }

    void gridModelShowsFieldNamesAndFollowsChanges()
    {
        addBooks({QStringLiteral("A")});
        Database::OpenTable(QStringLiteral("book"));
        RecordsetModel grid;
        grid.setRecordset(Database::CurrentRecordset);
        QCOMPARE(grid.columnCount(), 5);
        QCOMPARE(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("图书编码"));
        QCOMPARE(grid.headerData(4, Qt::Horizontal).toString(), QStringLiteral("入库时间"));
        // Cells are read-only in the grid; edits go through the recordset.
        QVERIFY(!(grid.flags(grid.index(0, 0)) & Qt::ItemIsEditable));
        Database::CurrentRecordset->addNew();
        // The model follows the recordset's pending new row, and drops it again on cancel.
        QCOMPARE(grid.rowCount(), 2);
        Database::CurrentRecordset->cancelUpdate();
        QCOMPARE(grid.rowCount(), 1);
        // With no recordset, the model has no rows and no columns.
        grid.setRecordset(nullptr);
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.columnCount(), 0);
    }

    void missingFileFailsWithoutCreatingIt()
    {
        // Neither the data subfolder nor the file exists.
        const QString missing = m_dir->filePath(QStringLiteral("data/none.db"));
        QVERIFY_THROWS_EXCEPTION(DbError, Connection::open(missing));
        QVERIFY(!QFile::exists(missing));
    }

    void unknownTableIsAFailureThatQuotesTheQueryAsAsked()
    {
        try {
            Database::OpenTable(QStringLiteral("nosuchtable"));
            QFAIL("opening a missing table succeeded");
        } catch (const DbError& error) {
            // The message quotes the SQL exactly as it was built from the table name.
            QCOMPARE(error.description(),
                     QStringLiteral("数据库拒绝了查询“select * from nosuchtable”：no such table: nosuchtable"));
        }
    }

    // Another desk on the same file acts on the row this recordset holds
    // (the first of two books, or the last, whose rowid the engine hands to
    // the next book added) before this one writes or deletes it.
    void writesOnlyTheRowAsRead_data()
    {
        QTest::addColumn<bool>("lastRow");
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QStringList>("tableAfter");

        // Deleting B and inserting X999 lets the engine give X999 the rowid that B had when B was
        // the last row.
        const QString replaced = QStringLiteral("DELETE FROM book WHERE 图书编码='B'; "
                                                "INSERT INTO book VALUES ('X999', 'new', 'a', 'p', '2026-01-01')");
        const QString retitled = QStringLiteral("UPDATE book SET 图书名称='theirs' WHERE 图书编码='B'");
        const QString recased = QStringLiteral("UPDATE book SET 图书名称='TITLE B' WHERE 图书编码='B'");
        const QString deleted = QStringLiteral("DELETE FROM book WHERE 图书编码='B'");
        const QStringList both = {QStringLiteral("A:title A"), QStringLiteral("X999:new")};
        QTest::newRow("update, rowid reused") << true << replaced << "update" << both;
        QTest::newRow("delete, rowid reused") << true << replaced << "delete" << both;
        QTest::newRow("update, title changed")
            << false << retitled << "update" << QStringList{QStringLiteral("A:title A"), QStringLiteral("B:theirs")};
        // Even a change in letter case alone refuses the write, so the row check is
        // case-sensitive, unlike the lookup equality above.
        QTest::newRow("update, only letter case changed")
            << false << recased << "update" << QStringList{QStringLiteral("A:title A"), QStringLiteral("B:TITLE B")};
        QTest::newRow("delete, title changed")
            << false << retitled << "delete" << QStringList{QStringLiteral("A:title A"), QStringLiteral("B:theirs")};
        QTest::newRow("update, row deleted") << false << deleted << "update" << QStringList{QStringLiteral("A:title A")};
        QTest::newRow("delete, row deleted") << false << deleted << "delete" << QStringList{QStringLiteral("A:title A")};
    }

    void writesOnlyTheRowAsRead()
    {
        QFETCH(bool, lastRow);
        QFETCH(QString, otherDesk);
        QFETCH(QString, write);
        QFETCH(QStringList, tableAfter);

        // B is put first or last; lastRow moves to the second row so B is current in both cases.
        addBooks(lastRow ? QStringList{QStringLiteral("A"), QStringLiteral("B")}
                         : QStringList{QStringLiteral("B"), QStringLiteral("A")});
        Database::OpenTable(QStringLiteral("book"));
        auto rs = Database::CurrentRecordset;
        if (lastRow)
            rs->moveNext();
        QCOMPARE(rs->field(QStringLiteral("图书编码")).toString(), QStringLiteral("B"));

        // The other desk's statements run one at a time through m_db.
        for (const QString& statement : otherDesk.split(QStringLiteral("; ")))
            m_db->execute(statement);
        try {
            if (write == QLatin1String("update")) {
                rs->setField(QStringLiteral("图书名称"), QStringLiteral("mine"));
                rs->update();
            } else {
                rs->deleteCurrent();
            }
            // Reached only if neither write threw.
            QFAIL("the write went through");
        } catch (const DbError& error) {
            QVERIFY2(error.description().contains(QStringLiteral("已被其他用户修改或删除")),
                     qPrintable(error.description()));
        }

        // Rows are read back in code order as "code:title", to match tableAfter.
        auto check = Database::Query(QStringLiteral("select * from book order by 图书编码"), {});
        QStringList table;
        for (; !check->eof(); check->moveNext())
            table << check->field(QStringLiteral("图书编码")).toString() + QLatin1Char(':')
                         + check->field(QStringLiteral("图书名称")).toString();
        QCOMPARE(table, tableAfter);
    }

    void rowsWithNullsAndNumbersStillWrite()
    {
        m_db->execute(QStringLiteral("INSERT INTO book (图书编码) VALUES ('N')"));
        Database::OpenTable(QStringLiteral("book"));
        auto books = Database::CurrentRecordset;
        // The row has nulls in every column except the code, and the update must still find it.
        books->setField(QStringLiteral("作者"), QStringLiteral("someone"));
        books->update();
        QCOMPARE(books->field(QStringLiteral("作者")).toString(), QStringLiteral("someone"));

        Database::OpenTable(QStringLiteral("user_table"));
        auto accounts = Database::CurrentRecordset;
        // An integer column takes part in the write, the row check and the delete.
        accounts->setField(QStringLiteral("权限"), 2);
        accounts->update();
        accounts->deleteCurrent();
        // Zero rows after the single delete, so the table held exactly one row.
        QCOMPARE(Database::Query(QStringLiteral("select * from user_table"), {})->recordCount(), 0);
    }

    // The program-wide recordset still holds a big table when the process
    // ends; the end must be orderly whatever is torn down first.
    void processEndsCleanlyWithALargeTableHeld()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // HELD_AT_EXIT names the helper program; it gets its own folder and 150000 books to fill.
        child.start(QStringLiteral(HELD_AT_EXIT), {m_dir->filePath(QStringLiteral("child")), QStringLiteral("150000")});
        // Waits up to two minutes; the helper returns 2 for bad arguments and 3 if the table read
        // back empty.
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    void committedTransactionStaysInTheFile()
    {
        addBooks({QStringLiteral("A")});
        Database::DbConnection->beginTrans();
        Database::Execute(QStringLiteral("update book set [作者]=? where [图书编码]=?"),
                          {QStringLiteral("t"), QStringLiteral("A")});
        Database::DbConnection->commitTrans();
        auto other = Connection::open(Database::databasePath());
        // A standalone Recordset on a second connection opened after the commit shows what reached
        // the file.
        auto check = std::make_shared<Recordset>();
        check->open(QStringLiteral("select * from book"), other);
        QCOMPARE(check->field(QStringLiteral("作者")).toString(), QStringLiteral("t"));
    }

    // A transaction takes the file's write lock as it begins, not at its
    // first write, so that no other desk writes between its checks and its
    // write; the lock goes when it ends, committed or not.
    void transactionHoldsTheWriteLockFromItsStart()
    {
        auto other = Connection::open(Database::databasePath());
        // A zero busy timeout makes the second connection fail at once with SQLITE_BUSY instead of
        // waiting.
        sqlite3_busy_timeout(other->handle(), 0);
        const char* insert = "INSERT INTO book (图书编码) VALUES ('B')";
        {
            // Only the transaction object exists in this scope, with no write yet, and the other
            // connection is already refused.
            Transaction transaction(Database::DbConnection);
            QCOMPARE(sqlite3_exec(other->handle(), insert, nullptr, nullptr, nullptr), SQLITE_BUSY);
        }
        // Leaving the scope without a commit still releases the lock.
        QCOMPARE(sqlite3_exec(other->handle(), insert, nullptr, nullptr, nullptr), SQLITE_OK);
    }

    void refusedValueLeavesTheRowPendingAndTheTableWhole()
    {
        Database::OpenTable(QStringLiteral("user_table"));
        auto rs = Database::CurrentRecordset;
        // The column refuses "abc", so update throws and the row stays pending.
        rs->setField(QStringLiteral("权限"), QStringLiteral("abc"));
        QVERIFY_THROWS_EXCEPTION(DbError, rs->update());
        auto check = Database::Query(QStringLiteral("select * from user_table"), {});
        // The file still holds the value created with the test database.
        QCOMPARE(check->field(QStringLiteral("权限")).toInt(), 4);
    }
};

// Runs under a QCoreApplication, since these tests use no widgets.
QTEST_GUILESS_MAIN(RecordsetTest)
#include "recordset_test.moc"

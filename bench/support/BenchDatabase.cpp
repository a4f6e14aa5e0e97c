/*
 * Builds a throwaway desk database in a temporary directory that the object owns, so the file
 * lasts exactly as long as the object. The constructor points the application folder at that
 * directory, creates the schema at path(), and fills it with generated books, staff members and
 * loans inside one transaction. After that, benchmarks get a lazily opened second connection, a
 * UTF-8 byte total for table book, and a raw SQLite scan to measure the desk's own reads against.
 * bookCode and staffNumber rebuild the generated keys, so a benchmark can name any row by its
 * index.
 */
#include "support/BenchDatabase.h"

#include "data/Connection.h"
#include "data/Database.h"
#include "data/Schema.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

BenchDatabase::BenchDatabase(Size size)
    : m_dir(std::make_unique<QTemporaryDir>())
{
    Database::setApplicationFolder(m_dir->path());
    Schema::createDatabase(path(), {QStringLiteral("admin"), QStringLiteral("bench")}, false);
    auto db = Connection::open(path());
    // Turns off SQLite's rollback journal and its disk syncs for the bulk load.
    sqlite3_exec(db->handle(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    // A single transaction covers every insert below and is committed at the end.
    db->beginTrans();
    static const QStringList titles = {QStringLiteral("数据库系统概论"), QStringLiteral("计算机网络"),
                                       QStringLiteral("红楼梦"), QStringLiteral("算法导论"), QStringLiteral("围城")};
    static const QStringList authors = {QStringLiteral("王珊"), QStringLiteral("谢希仁"), QStringLiteral("曹雪芹"),
                                        QStringLiteral("科尔曼"), QStringLiteral("钱钟书")};
    static const QStringList publishers = {QStringLiteral("高等教育出版社"), QStringLiteral("清华大学出版社"),
                                           QStringLiteral("人民文学出版社"), QStringLiteral("机械工业出版社")};
    {
        auto insert = db->prepare(QStringLiteral("INSERT INTO book VALUES (?,?,?,?,?)"),
                                  {QString(), QString(), QString(), QString(), QString()});
        for (int i = 0; i < size.books; ++i) {
            // Example for i = 13: code B0000013; title 算法导论（第13版） (13 % 5 = 3 and 13 % 97 = 13);
            // author 科尔曼; publisher 清华大学出版社 (13 % 4 = 1); date 2026-02-14. Days only run from 1 to
            // 28, so every generated date exists.
            const QByteArray values[5] = {
                bookCode(i).toUtf8(),
                (titles[i % titles.size()] + QStringLiteral("（第%1版）").arg(i % 97)).toUtf8(),
                authors[i % authors.size()].toUtf8(),
                publishers[i % publishers.size()].toUtf8(),
                QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).toUtf8(),
            };
            for (int c = 0; c < 5; ++c)
                sqlite3_bind_text(insert->stmt, c + 1, values[c].constData(), int(values[c].size()), SQLITE_TRANSIENT);
            sqlite3_step(insert->stmt);
            // Reset readies the one prepared statement for the next row's bindings.
            sqlite3_reset(insert->stmt);
        }
    }
    {
        // Every staff row shares the same fixed gender, phone and building; only the number and
        // the name vary.
        auto insert = db->prepare(QStringLiteral("INSERT INTO worker VALUES (?,?,'男','13800000000','一号楼')"),
                                  {QString(), QString()});
        for (int i = 0; i < size.workers; ++i) {
            const QByteArray number = staffNumber(i).toUtf8();
            const QByteArray name = QStringLiteral("职工%1").arg(i).toUtf8();
            sqlite3_bind_text(insert->stmt, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert->stmt, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert->stmt);
            sqlite3_reset(insert->stmt);
        }
    }
    {
        // Loans of distinct books, spread over the staff, at most 3 each where possible.
        auto insert = db->prepare(QStringLiteral("INSERT INTO record VALUES (?,?,'2026-12-01')"), {QString(), QString()});
        // Lends books 0 to loans-1, capped at the book count so every loan's book exists. Book i
        // goes to staff i % workers, so 100,000 loans over 10,000 staff gives ten each. With no
        // staff at all, every loan goes to staff number 0.
        for (int i = 0; i < size.loans && i < size.books; ++i) {
            const QByteArray number = staffNumber(size.workers > 0 ? i % size.workers : 0).toUtf8();
            const QByteArray code = bookCode(i).toUtf8();
            sqlite3_bind_text(insert->stmt, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert->stmt, 2, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert->stmt);
            sqlite3_reset(insert->stmt);
        }
    }
    db->commitTrans();
}

Connection& BenchDatabase::direct()
{
    // Opened on first use and kept afterwards, so later calls share this one connection.
    if (!m_direct)
        m_direct = Connection::open(path());
    return *m_direct;
}

QString BenchDatabase::path() const
{
    return QDir(m_dir->path()).filePath(QStringLiteral("data/Lorvane.db"));
}

qint64 BenchDatabase::bookTextBytes() const
{
    auto db = Connection::open(path());
    // CAST AS BLOB makes length count bytes rather than characters; for example, 红楼梦 is 3
    // characters but 9 UTF-8 bytes.
    auto query = db->prepare(QStringLiteral("SELECT sum(length(CAST(图书编码 AS BLOB)) + length(CAST(图书名称 AS BLOB)) + "
                                            "length(CAST(作者 AS BLOB)) + length(CAST(出版社 AS BLOB)) + "
                                            "length(CAST(入库时间 AS BLOB))) FROM book"),
                             {});
    sqlite3_step(query->stmt);
    // On an empty table, sum returns NULL, which sqlite3_column_int64 reads as 0.
    return sqlite3_column_int64(query->stmt, 0);
}

QString BenchDatabase::bookCode(int i)
{
    // For example, bookCode(42) is "B0000042": seven digits, zero-padded.
    return QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'));
}

QString BenchDatabase::staffNumber(int i)
{
    // For example, staffNumber(7) is "W00007".
    return QStringLiteral("W%1").arg(i, 5, 10, QLatin1Char('0'));
}

void BenchDatabase::plainScan(benchmark::State& state, const char* sql, const QByteArray& parameter) const
{
    sqlite3* db = nullptr;
    // Opens a raw handle outside Connection, so the yardstick includes no desk-layer work.
    sqlite3_open_v2(path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // The statement is prepared inside the timed loop, so its preparation counts in each
        // iteration.
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (!parameter.isEmpty())
            sqlite3_bind_text(stmt, 1, parameter.constData(), int(parameter.size()), SQLITE_STATIC);
        size_t bytes = 0;
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(stmt);
            for (int c = 0; c < columns; ++c) {
                // Asking for text first converts every column to text; sqlite3_column_bytes then
                // gives the length of that text.
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                bytes += size_t(sqlite3_column_bytes(stmt, c));
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
        // Only the last iteration's row count remains in the counter.
        state.counters["rows"] = rows;
    }
    sqlite3_close_v2(db);
}

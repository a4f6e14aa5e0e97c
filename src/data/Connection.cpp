/*
 * Wraps one SQLite handle: open() builds a Connection, prepare() compiles a statement and binds
 * its values into a holder that finalises it, and execute() steps a prepared statement to its end.
 * Every refusal becomes a DbError through fail(), which reads the handle's latest message, so it
 * must come straight after the failed call. Transactions are plain statements run through
 * execute().
 */
#include "data/Connection.h"

#include "data/DbError.h"

#include <QFileInfo>
#include <sqlite3.h>

ConnectionPtr Connection::open(const QString& path)
{
    sqlite3* db = nullptr;
    // The absolute path, in UTF-8 as the engine expects, does not depend on the working directory.
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still hand back a handle that carries the message; without one, only
        // the code's text is available.
        const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DbError(QStringLiteral("无法打开数据库文件“%1”：%2").arg(path, why));
    }
    // Each connection is used by the one user-interface thread only, so the
    // engine need not lock it on every call.
    sqlite3_busy_timeout(db, 2000);
    // The engine leaves foreign keys unenforced unless each connection turns them on.
    sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    return ConnectionPtr(new Connection(db, path));
}

Connection::Connection(sqlite3* db, QString path)
    : m_db(db)
    , m_path(std::move(path))
{
}

Connection::~Connection()
{
    sqlite3_close_v2(m_db);
}

Connection::Statement::~Statement()
{
    sqlite3_finalize(stmt);
}

void Connection::fail(const QString& what) const
{
    throw DbError(QStringLiteral("%1：%2").arg(what, QString::fromUtf8(sqlite3_errmsg(m_db))));
}

std::unique_ptr<Connection::Statement> Connection::prepare(const QString& sql, const QVariantList& params,
                                                          const QString& failure)
{
    // The holder exists before compiling, so the statement is finalised even when a later check
    // throws.
    auto holder = std::make_unique<Statement>();
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &holder->stmt, nullptr) != SQLITE_OK)
        fail(failure.isEmpty() ? QStringLiteral("数据库拒绝了查询“%1”").arg(sql) : failure);
    // A mismatch, such as one value for two markers, throws before anything is bound.
    if (sqlite3_bind_parameter_count(holder->stmt) != params.size())
        throw DbError(QStringLiteral("查询“%1”的参数个数不符").arg(sql));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& value = params.at(i);
        int rc;
        // Marker numbers start at 1. Whole numbers bind as 64-bit, bytes as a blob, and every
        // other type, bool included, as its text; SQLITE_TRANSIENT makes the engine copy the local
        // bytes before they are destroyed.
        if (value.isNull()) {
            rc = sqlite3_bind_null(holder->stmt, i + 1);
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong
                   || value.typeId() == QMetaType::Short) {
            rc = sqlite3_bind_int64(holder->stmt, i + 1, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(holder->stmt, i + 1, value.toDouble());
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(holder->stmt, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray bytes = value.toString().toUtf8();
            rc = sqlite3_bind_text(holder->stmt, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("无法绑定查询参数"));
    }
    return holder;
}

int Connection::execute(const QString& sql, const QVariantList& params, const QString& failure)
{
    auto statement = prepare(sql, params, failure);
    int rc;
    // Rows that a statement returns are stepped past and dropped.
    while ((rc = sqlite3_step(statement->stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(failure.isEmpty() ? QStringLiteral("数据库拒绝了语句“%1”").arg(sql) : failure);
    return sqlite3_changes(m_db);
}

void Connection::beginTrans()
{
    // IMMEDIATE takes the write lock at once, so a competing writer shows up here, after the busy
    // wait, rather than at the first write.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void Connection::commitTrans()
{
    execute(QStringLiteral("COMMIT"));
}

void Connection::rollbackTrans()
{
    // The ROLLBACK result is unchecked, so this never throws.
    if (inTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Connection::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

#pragma once

#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// One open connection to the database file. Shared: every recordset opened on
// it keeps it alive, so dropping the program-wide connection closes nothing
// that a window still works on.
class Connection
{
public:
    // Opens an existing file read-write; a missing file is an error and is
    // never created.
    static std::shared_ptr<Connection> open(const QString& path);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a statement whose "?" markers take the values in order; returns the
    // number of rows it changed. A refusal is a DbError whose description
    // starts with `failure`, or quotes the statement when none is given.
    int execute(const QString& sql, const QVariantList& params = {}, const QString& failure = {});

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    qint64 lastInsertRowId() const;
    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // A prepared statement with its values bound; the caller finalises it
    // through the returned holder. `failure` as for execute().
    struct Statement
    {
        sqlite3_stmt* stmt = nullptr;
        ~Statement();
    };
    std::unique_ptr<Statement> prepare(const QString& sql, const QVariantList& params, const QString& failure = {});
    [[noreturn]] void fail(const QString& what) const;

private:
    Connection(sqlite3* db, QString path);

    sqlite3* m_db;
    QString m_path;
};

using ConnectionPtr = std::shared_ptr<Connection>;

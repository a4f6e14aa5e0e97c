/*
 * Holds the program-wide state as plain globals and opens connections and recordsets on it. The
 * openers replace DbConnection or CurrentRecordset outright. The query helpers read DbConnection
 * when they are called and throw while it is empty. Each recordset they return keeps its own
 * connection.
 */
#include "data/Database.h"

#include "data/DbError.h"

#include <QCoreApplication>
#include <QDir>

namespace Database {

QString ConnString;
ConnectionPtr DbConnection;
RecordsetPtr CurrentRecordset;
RecordsetPtr LookupRecordset;
QString CurrentTable;
qint16 UserRights = 0;

namespace {
QString g_folder;
}

void setApplicationFolder(const QString& folder)
{
    g_folder = folder;
}

QString applicationFolder()
{
    // An empty folder means no caller set one.
    return g_folder.isEmpty() ? QCoreApplication::applicationDirPath() : g_folder;
}

QString databasePath()
{
    return QDir(applicationFolder()).filePath(QStringLiteral("data/Lorvane.db"));
}

void reset()
{
    ConnString.clear();
    DbConnection.reset();
    CurrentRecordset.reset();
    LookupRecordset.reset();
    CurrentTable.clear();
    UserRights = 0;
}

RecordsetPtr MakeCurrent(RecordsetPtr recordset)
{
    CurrentRecordset = recordset;
    return recordset;
}

RecordsetPtr MakeLookup(RecordsetPtr recordset)
{
    LookupRecordset = recordset;
    return recordset;
}

void OpenConnection()
{
    // ConnString is set before the open, so it holds the path even when the open throws and
    // DbConnection stays as it was.
    ConnString = databasePath();
    DbConnection = Connection::open(ConnString);
}

void OpenTable(const QString& table)
{
    // This opens a new connection each time and leaves ConnString as it was; the "select * from"
    // form makes the recordset writable.
    DbConnection = Connection::open(databasePath());
    CurrentRecordset = std::make_shared<Recordset>();
    CurrentRecordset->open(QStringLiteral("select * from ") + table, DbConnection);
}

static ConnectionPtr connection()
{
    // Empty until OpenConnection() or OpenTable() succeeds, and again after reset().
    if (!DbConnection)
        throw DbError(QStringLiteral("数据库连接尚未打开"));
    return DbConnection;
}

RecordsetPtr KeyLookup(const QString& sql, const QString& text)
{
    return Query(sql, {text});
}

RecordsetPtr Query(const QString& sql, const QVariantList& params)
{
    return Query(connection(), sql, params);
}

RecordsetPtr Query(const ConnectionPtr& connection, const QString& sql, const QVariantList& params)
{
    auto recordset = std::make_shared<Recordset>();
    recordset->open(sql, connection, params);
    return recordset;
}

int Execute(const QString& sql, const QVariantList& params)
{
    return connection()->execute(sql, params);
}

} // namespace Database

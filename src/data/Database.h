#pragma once

#include "data/Connection.h"
#include "data/Recordset.h"

#include <QString>
#include <QVariantList>

// The one place where the desk reaches its database: the program-wide
// connection and recordsets, the table the main window shows, the rights
// level of the user who logged in, and the openers the windows call.
//
// Replacing a variable only drops its hold: a window, a bound box or the grid
// that still holds the old connection or recordset keeps working on it.
namespace Database {

extern QString ConnString; // the database file's path
extern ConnectionPtr DbConnection;
extern RecordsetPtr CurrentRecordset;
extern RecordsetPtr LookupRecordset;
extern QString CurrentTable;
extern qint16 UserRights;

// The folder whose data/ holds the database file; the program's own folder
// unless a caller (a test) names another.
void setApplicationFolder(const QString& folder);
QString applicationFolder();
QString databasePath();

// Back to the state at start: no connection, no recordsets, level 0.
void reset();

// Makes the recordset the program-wide CurrentRecordset or LookupRecordset
// and hands it back, for the window that keeps it as its own as well.
RecordsetPtr MakeCurrent(RecordsetPtr recordset);
RecordsetPtr MakeLookup(RecordsetPtr recordset);

// A fresh DbConnection.
void OpenConnection();
// A fresh DbConnection and a fresh CurrentRecordset over the whole table,
// standing on its first row. The name comes from the program's own texts.
void OpenTable(const QString& table);

// A query with one "?" taking the typed text unchanged, on DbConnection.
RecordsetPtr KeyLookup(const QString& sql, const QString& text);
// A query whose "?" markers take the given texts in order, on DbConnection.
RecordsetPtr Query(const QString& sql, const QVariantList& params);
// The same on the given connection: a window's own, inside its transaction.
RecordsetPtr Query(const ConnectionPtr& connection, const QString& sql, const QVariantList& params);
// A statement (no rows) whose "?" markers take the given values, on DbConnection.
int Execute(const QString& sql, const QVariantList& params);

} // namespace Database

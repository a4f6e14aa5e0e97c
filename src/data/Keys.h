#pragma once

#include "data/Connection.h"
#include "data/Recordset.h"

#include <QString>
#include <QVariant>

// Book codes, staff numbers and account names are keys, and the desk has one
// way of comparing keys: trimmed of edge blanks (trimBlanks), letter case
// ignored as the file ignores it. "TP010", " tp010" and "TP010 " are one key.
// Every lookup of a key and the indexes that speed it up are built here.
namespace Keys {

// The rows of the table whose column holds the key, leaving out the row with
// the given rowid (Null for none), the key trimmed as trimBlanks() trims;
// run on the given connection, so that a caller's write transaction covers
// the lookup.
RecordsetPtr holders(const ConnectionPtr& connection, const QString& table, const QString& column,
                     const QString& key, const QVariant& leftOutRowId = {});

// The query behind holders(): its "?" markers take the trimmed key and the
// rowid to leave out.
QString holdersQuery(const QString& table, const QString& column);

// Makes an index that holders() searches instead of reading the whole table.
QString indexStatement(const QString& index, const QString& table, const QString& column);

} // namespace Keys

#pragma once

#include <QString>

// Creates the desk's database file: its five tables, the indexes behind every
// key lookup, the first administrator's account and, on request, a small
// sample of books, staff members and readers.
namespace Schema {

struct FirstAccount
{
    QString name;
    QString password; // hashed before it is stored
};

// Refuses (DbError) to touch a file that exists; writes a new file whole or
// not at all.
void createDatabase(const QString& path, const FirstAccount& admin, bool withSamples);

// The statements that make the tables and indexes, for tools and tests.
QStringList tableStatements();

} // namespace Schema

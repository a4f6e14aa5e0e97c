#pragma once

#include "data/Connection.h"

#include <QByteArray>
#include <QString>

// A second desk on the same file that commits a write of its own at the
// moment the watched connection asks for the file's write lock (as its
// BEGIN starts), and keeps the engine's answer. A check that runs under that
// lock sees what the other desk wrote; a check that ran before the lock was
// asked for has missed it, as it would in a real race.
class OtherDesk
{
public:
    OtherDesk(const QString& databasePath, const QString& sql, const ConnectionPtr& watched);
    ~OtherDesk();
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

    // SQLITE_OK, SQLITE_BUSY, ...; -1 while the watched connection has not
    // asked for the lock.
    int result() const { return m_result; }

private:
    static int onStatement(unsigned, void* context, void*, void* text);

    ConnectionPtr m_own;
    ConnectionPtr m_watched;
    QByteArray m_sql;
    int m_result = -1;
};

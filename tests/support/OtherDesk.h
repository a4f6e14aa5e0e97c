#pragma once

#include "data/Connection.h"

#include <QByteArray>
#include <QString>

// A second desk on the same file that tries a write of its own at the moment
// the watched connection starts its first INSERT, UPDATE or DELETE, and keeps
// the engine's answer. It does not wait for a lock: a desk that holds the
// file's write lock from its checks to its write makes it SQLITE_BUSY.
class OtherDesk
{
public:
    OtherDesk(const QString& databasePath, const QString& sql, const ConnectionPtr& watched);
    ~OtherDesk();
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

    // SQLITE_OK, SQLITE_BUSY, ...; -1 while the watched connection has not written.
    int result() const { return m_result; }

private:
    static int onStatement(unsigned, void* context, void*, void* text);

    ConnectionPtr m_own;
    ConnectionPtr m_watched;
    QByteArray m_sql;
    int m_result = -1;
};

#pragma once

#include "data/Connection.h"

#include <QString>
#include <functional>

// One write transaction on a connection, begun at once with the write lock
// taken (BEGIN IMMEDIATE): another desk's transaction on the same file waits
// until this one ends and then sees what it wrote. Rolled back unless
// committed, also when a failure leaves the scope.
class Transaction
{
public:
    explicit Transaction(ConnectionPtr connection)
        : m_connection(std::move(connection))
    {
        m_connection->beginTrans();
    }

    ~Transaction()
    {
        if (!m_committed)
            m_connection->rollbackTrans();
    }

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit()
    {
        m_connection->commitTrans();
        m_committed = true;
    }

private:
    ConnectionPtr m_connection;
    bool m_committed = false;
};

// Runs the checks and, when they refuse nothing (an empty text), the write,
// in one write transaction; returns what the checks refused. The lock is
// released by the time the caller reports a refusal, so that no other desk
// waits while a message window is built.
inline QString writeUnlessRefused(const ConnectionPtr& connection, const std::function<QString()>& checks,
                                  const std::function<void()>& write)
{
    Transaction transaction(connection);
    const QString refusal = checks();
    if (!refusal.isEmpty())
        return refusal;
    write();
    transaction.commit();
    return {};
}

#include "support/OtherDesk.h"

#include <sqlite3.h>

OtherDesk::OtherDesk(const QString& databasePath, const QString& sql, const ConnectionPtr& watched)
    : m_own(Connection::open(databasePath))
    , m_watched(watched)
    , m_sql(sql.toUtf8())
{
    // It does not wait: a file that is locked shows as SQLITE_BUSY.
    sqlite3_busy_timeout(m_own->handle(), 0);
    sqlite3_trace_v2(m_watched->handle(), SQLITE_TRACE_STMT, &OtherDesk::onStatement, this);
}

OtherDesk::~OtherDesk()
{
    sqlite3_trace_v2(m_watched->handle(), 0, nullptr, nullptr);
}

int OtherDesk::onStatement(unsigned, void* context, void*, void* text)
{
    // Called as a statement starts to run, before it takes any lock.
    auto* desk = static_cast<OtherDesk*>(context);
    const QString sql = QString::fromUtf8(static_cast<const char*>(text));
    if (sql.startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive) && desk->m_result == -1)
        desk->m_result = sqlite3_exec(desk->m_own->handle(), desk->m_sql.constData(), nullptr, nullptr, nullptr);
    return 0;
}

#include "data/Keys.h"

#include "data/Blanks.h"
#include "data/Database.h"

namespace Keys {

namespace {
// The column as the rule compares it. The index and the query must spell the
// same expression, or the engine does not use the index.
QString compared(const QString& column)
{
    return QStringLiteral("trim([%1], ' ') collate nocase").arg(column);
}
} // namespace

QString holdersQuery(const QString& table, const QString& column)
{
    return QStringLiteral("select * from %1 where %2 = ? and _rowid_ is not ?").arg(table, compared(column));
}

QString indexStatement(const QString& index, const QString& table, const QString& column)
{
    return QStringLiteral("CREATE INDEX %1 ON %2(%3)").arg(index, table, compared(column));
}

RecordsetPtr holders(const ConnectionPtr& connection, const QString& table, const QString& column,
                     const QString& key, const QVariant& leftOutRowId)
{
    return Database::Query(connection, holdersQuery(table, column), {trimBlanks(key), leftOutRowId});
}

} // namespace Keys

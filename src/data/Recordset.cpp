/*
 * Keeps a query's result in memory with a current position; for a "select * from <table>" source
 * it also keeps each row's rowid so rows can be written back. load() fills the rows, and the move
 * methods save any pending edit first. setField() and addNew() gather values in m_pending until
 * update() writes them and reads the row back, or cancelUpdate() drops them. Writes and deletes
 * match the row by its rowid and every value read, and throw changedByAnotherUser when no row
 * matches.
 */
#include "data/Recordset.h"

#include "data/DbError.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

const QString kRowidColumn = QStringLiteral("__rowid__");

// "select * from <table> ..." names the one table whose rows may be written.
QString updatableTable(const QString& source)
{
    // "select * from [Books] where Code=?" gives Books; "select Code from Books" gives an empty
    // name, and the recordset stays read-only.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+\[?([A-Za-z_][A-Za-z0-9_]*)\]?(\s|$))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(source);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString quoted(const QString& name)
{
    QString escaped = name;
    // Embedded double quotes are doubled: a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Optimistic locking: a write or a delete of a row read earlier reaches the
// row only while it still holds every value read, compared exactly (letter
// case and all). A rowid alone is not enough: the engine gives the rowid of a
// deleted last row to the next row added.
QString unchangedSince(const QStringList& fieldNames)
{
    QString condition = QStringLiteral("_rowid_=?");
    for (const QString& name : fieldNames)
        condition += QStringLiteral(" AND %1 IS ? COLLATE BINARY").arg(quoted(name));
    return condition;
}

} // namespace

Recordset::~Recordset() = default;

void Recordset::open(const QString& source, const ConnectionPtr& connection, const QVariantList& params)
{
    if (!connection)
        throw DbError(QStringLiteral("连接未打开"));
    m_source = source;
    m_params = params;
    m_connection = connection;
    m_table = updatableTable(source);
    load();
}

void Recordset::close()
{
    // The set is left with position -1 and no fields; every call that requires an open set throws
    // until open() runs again.
    m_open = false;
    m_mode = EditNone;
    m_pending.clear();
    m_rows.clear();
    m_rowids.clear();
    m_rowids.shrink_to_fit();
    m_fieldNames.clear();
    m_pos = -1;
    emit rowsReset();
    emit currentChanged();
}

void Recordset::requery()
{
    requireOpen();
    load();
}

void Recordset::load()
{
    QString sql = m_source;
    if (!m_table.isEmpty()) {
        static const QRegularExpression star(QStringLiteral(R"(^\s*select\s+\*)"),
                                             QRegularExpression::CaseInsensitiveOption);
        // The rowid comes first as __rowid__, so column 0 feeds m_rowids and the field names and
        // values start at column 1.
        sql.replace(star, QStringLiteral("select _rowid_ AS %1, *").arg(kRowidColumn));
    }
    // A refusal quotes the query as the caller gave it, not the rewritten one.
    const QString refused = QStringLiteral("数据库拒绝了查询“%1”").arg(m_source);
    auto statement = m_connection->prepare(sql, m_params, refused);
    sqlite3_stmt* stmt = statement->stmt;

    const int first = m_table.isEmpty() ? 0 : 1;
    const int columns = sqlite3_column_count(stmt) - first;
    QStringList names;
    for (int c = first; c < first + columns; ++c)
        names.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));

    // Rows are built in locals and replace the members only after the last step, so a refused
    // query throws with the previous rows and position intact.
    RowStore rows;
    rows.setColumnCount(columns);
    std::vector<qint64> rowids;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first)
            rowids.push_back(sqlite3_column_int64(stmt, 0));
        rows.appendFromStatement(stmt, first);
    }
    if (rc != SQLITE_DONE)
        m_connection->fail(refused);

    m_fieldNames = names;
    m_rows = std::move(rows);
    m_rowids = std::move(rowids);
    m_mode = EditNone;
    m_pending.clear();
    m_open = true;
    // Reloading discards any pending edit and stands on the first row, or on -1 when there are
    // none.
    m_pos = m_rows.rowCount() > 0 ? 0 : -1;
    emit rowsReset();
    emit currentChanged();
}

int Recordset::recordCount() const
{
    // A pending addNew() row counts though it is not yet stored.
    return m_rows.rowCount() + (m_mode == EditAdd ? 1 : 0);
}

bool Recordset::bof() const
{
    // While adding, the new row is current, so neither end is reached; an empty set is at both
    // ends.
    if (m_mode == EditAdd)
        return false;
    return m_rows.rowCount() == 0 || m_pos < 0;
}

bool Recordset::eof() const
{
    if (m_mode == EditAdd)
        return false;
    return m_rows.rowCount() == 0 || m_pos >= m_rows.rowCount();
}

qint64 Recordset::rowId() const
{
    requireUpdatable();
    return m_rowids[size_t(storedRow())];
}

int Recordset::storedRow() const
{
    requireOpen();
    // Positions 0 to rowCount-1 pass; -1, rowCount and an added row throw.
    if (m_mode == EditAdd || bof() || eof())
        throw DbError(QStringLiteral("当前没有已保存的记录"));
    return m_pos;
}

void Recordset::setPosition(int pos)
{
    m_pos = pos;
    emit currentChanged();
}

void Recordset::moveNext()
{
    requireOpen();
    // A pending edit is written first; if that throws, the position does not change.
    saveIfPending();
    if (eof())
        throw DbError(QStringLiteral("已经在最后一条记录之后，无法再向后移动"));
    // From the last row this reaches eof at position rowCount, and a second call throws.
    setPosition(m_pos + 1);
}

void Recordset::movePrevious()
{
    requireOpen();
    saveIfPending();
    if (bof())
        throw DbError(QStringLiteral("已经在第一条记录之前，无法再向前移动"));
    setPosition(m_pos - 1);
}

void Recordset::moveFirst()
{
    requireOpen();
    saveIfPending();
    setPosition(m_rows.rowCount() > 0 ? 0 : -1);
}

void Recordset::moveTo(int row)
{
    requireOpen();
    saveIfPending();
    if (row < 0 || row >= m_rows.rowCount())
        throw DbError(QStringLiteral("没有第 %1 条记录").arg(row + 1));
    setPosition(row);
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        // Names match without regard to letter case, and the first match wins.
        if (m_fieldNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Recordset::field(const QString& name) const
{
    requireOpen();
    const int column = fieldIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("记录集中没有字段“%1”").arg(name));
    requireCurrentRow();
    // During an edit or an add the pending value is returned, not the stored one.
    if (m_mode != EditNone)
        return m_pending.at(column);
    return m_rows.value(m_pos, column);
}

QVariant Recordset::originalValue(const QString& name) const
{
    const int row = storedRow();
    const int column = fieldIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("记录集中没有字段“%1”").arg(name));
    return m_rows.value(row, column);
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    requireOpen();
    requireUpdatable();
    const int column = fieldIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("记录集中没有字段“%1”").arg(name));
    requireCurrentRow();
    if (m_mode == EditNone) {
        // The first change copies the stored row into m_pending; m_changed then marks only the
        // columns that were set, and only those are written.
        m_pending = m_rows.rowValues(m_pos);
        m_changed.assign(size_t(fieldCount()), false);
        m_mode = EditInProgress;
    }
    m_pending[column] = value;
    m_changed[size_t(column)] = true;
    emit rowChanged(m_pos);
}

void Recordset::addNew()
{
    requireOpen();
    requireUpdatable();
    saveIfPending();
    m_positionBeforeAdd = m_pos;
    // An added row starts with every value Null and sits at rowCount, just past the stored rows;
    // cancelUpdate() returns to the remembered position.
    m_pending = QVariantList(fieldCount());
    m_changed.assign(size_t(fieldCount()), false);
    m_mode = EditAdd;
    m_pos = m_rows.rowCount();
    emit rowInserted(m_pos);
    emit currentChanged();
}

void Recordset::update()
{
    requireOpen();
    if (m_mode == EditNone)
        return;
    if (m_mode == EditAdd) {
        QStringList columns;
        QStringList markers;
        QVariantList values;
        for (int c = 0; c < fieldCount(); ++c) {
            if (!m_changed[size_t(c)])
                continue;
            columns.append(quoted(m_fieldNames.at(c)));
            markers.append(QStringLiteral("?"));
            values.append(m_pending.at(c));
        }
        const QString sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(m_table), columns.join(QLatin1Char(',')), markers.join(QLatin1Char(',')));
        m_connection->execute(sql, values, QStringLiteral("无法向表“%1”添加记录").arg(m_table));
        const qint64 rowid = m_connection->lastInsertRowId();
        // The insert has already happened, so the add ends before the read-back, which can still
        // throw.
        m_mode = EditNone;
        m_pending.clear();
        // Reading the row back shows the defaults and values that the engine supplied; the row is
        // appended after the stored rows.
        readBackRow(rowid, m_rows.rowCount(), true);
        m_pos = m_rows.rowCount() - 1;
        emit rowChanged(m_pos);
        emit currentChanged();
        return;
    }
    QStringList assignments;
    QVariantList values;
    for (int c = 0; c < fieldCount(); ++c) {
        if (!m_changed[size_t(c)])
            continue;
        assignments.append(quoted(m_fieldNames.at(c)) + QStringLiteral("=?"));
        values.append(m_pending.at(c));
    }
    const qint64 rowid = m_rowids[size_t(m_pos)];
    if (!assignments.isEmpty()) {
        // Values follow the markers: the new values in SET order, then the rowid, then the row as
        // read. Changing B of fields A and B binds {newB, rowid, oldA, oldB}.
        values.append(rowid);
        values.append(m_rows.rowValues(m_pos));
        const int changed = m_connection->execute(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(quoted(m_table), assignments.join(QLatin1Char(',')), unchangedSince(m_fieldNames)),
            values, QStringLiteral("无法保存表“%1”中的记录").arg(m_table));
        // Zero rows means the row was changed or deleted; the throw comes before the edit ends, so
        // it stays pending.
        if (changed != 1)
            throw changedByAnotherUser(m_table);
    }
    m_mode = EditNone;
    m_pending.clear();
    // With nothing changed no statement runs, but the row is still read back fresh from the file.
    readBackRow(rowid, m_pos, false);
    emit rowChanged(m_pos);
    emit currentChanged();
}

void Recordset::readBackRow(qint64 rowid, int row, bool insert)
{
    // This SELECT has no rowid column, so fieldCount() values are taken from column 0.
    auto statement = m_connection->prepare(
        QStringLiteral("SELECT * FROM %1 WHERE _rowid_=?").arg(quoted(m_table)), {rowid});
    if (sqlite3_step(statement->stmt) != SQLITE_ROW)
        m_connection->fail(QStringLiteral("无法读回表“%1”中刚写入的行").arg(m_table));
    RowStore fresh;
    fresh.setColumnCount(fieldCount());
    fresh.appendFromStatement(statement->stmt, 0);
    const QVariantList values = fresh.rowValues(0);
    if (insert) {
        m_rows.insertRow(row, values);
        m_rowids.insert(m_rowids.begin() + row, rowid);
    } else {
        m_rows.replaceRow(row, values);
    }
}

void Recordset::cancelUpdate()
{
    requireOpen();
    if (m_mode == EditAdd) {
        const int row = m_pos;
        m_mode = EditNone;
        m_pending.clear();
        // The added row was never stored, so m_rows is untouched; views drop only the row they
        // were told of.
        m_pos = m_positionBeforeAdd;
        emit rowRemoved(row);
        emit currentChanged();
    } else if (m_mode == EditInProgress) {
        m_mode = EditNone;
        m_pending.clear();
        emit rowChanged(m_pos);
        emit currentChanged();
    }
}

void Recordset::deleteCurrent()
{
    requireOpen();
    requireUpdatable();
    if (m_mode == EditAdd) {
        cancelUpdate();
        return;
    }
    requireCurrentRow();
    // A pending edit is dropped, not saved, before the delete.
    m_mode = EditNone;
    m_pending.clear();
    const int row = m_pos;
    const int deleted = m_connection->execute(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_table), unchangedSince(m_fieldNames)),
        QVariantList{m_rowids[size_t(row)]} + m_rows.rowValues(row),
        QStringLiteral("无法删除表“%1”中的记录").arg(m_table));
    if (deleted != 1)
        throw changedByAnotherUser(m_table);
    // m_pos keeps its number and so lands on the next row; deleting the last of 3 rows leaves
    // m_pos at 2, which is eof.
    m_rows.removeRow(row);
    m_rowids.erase(m_rowids.begin() + row);
    emit rowRemoved(row);
    emit currentChanged();
}

void Recordset::verifyUnchanged() const
{
    const qint64 rowid = rowId();
    auto statement = m_connection->prepare(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quoted(m_table), unchangedSince(m_fieldNames)),
        QVariantList{rowid} + m_rows.rowValues(m_pos));
    const int rc = sqlite3_step(statement->stmt);
    // DONE with no row means the row was changed or deleted since it was read.
    if (rc == SQLITE_DONE)
        throw changedByAnotherUser(m_table);
    if (rc != SQLITE_ROW)
        m_connection->fail(QStringLiteral("无法读取表“%1”中的记录").arg(m_table));
}

void Recordset::saveIfPending()
{
    if (m_mode != EditNone)
        update();
}

QVariant Recordset::value(int row, int column) const
{
    // The row under edit reads from m_pending, which also covers an added row at rowCount; other
    // out-of-range rows give an empty value.
    if (m_mode != EditNone && row == m_pos)
        return m_pending.value(column);
    if (row < 0 || row >= m_rows.rowCount())
        return {};
    return m_rows.value(row, column);
}

QString Recordset::text(int row, int column) const
{
    if (m_mode != EditNone && row == m_pos)
        return m_pending.value(column).toString();
    if (row < 0 || row >= m_rows.rowCount())
        return {};
    return m_rows.text(row, column);
}

size_t Recordset::memoryBytes() const
{
    // This counts capacity rather than size, so the shrink in close() lowers it.
    return m_rows.memoryBytes() + m_rowids.capacity() * sizeof(qint64);
}

void Recordset::requireOpen() const
{
    if (!m_open)
        throw DbError(QStringLiteral("记录集已关闭，不能执行此操作"));
}

void Recordset::requireCurrentRow() const
{
    if (m_mode == EditAdd)
        return;
    if (bof() || eof())
        throw DbError(QStringLiteral("BOF 或 EOF 为真，当前没有记录"));
}

void Recordset::requireUpdatable() const
{
    if (m_table.isEmpty())
        throw DbError(QStringLiteral("此记录集只能读取"));
}

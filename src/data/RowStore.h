#pragma once

#include <QByteArray>
#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3_stmt;

// The rows of a recordset, packed: each row is one run of bytes in a single
// arena (per cell a type byte, then a length and the bytes of a text, or eight
// bytes of a number), found through one offset per row. A million-row table
// costs its text plus a few bytes a row, with no heap object per cell.
class RowStore
{
public:
    enum CellType : uint8_t { Null = 0, Integer = 1, Real = 2, Text = 3, Blob = 4 };

    void clear();
    void reserve(size_t rows, size_t bytes);

    int rowCount() const { return int(m_rowOffsets.size()); }
    int columnCount() const { return m_columns; }
    void setColumnCount(int columns) { m_columns = columns; }

    // Appends the current row of a stepped statement, columns [first, first + count).
    void appendFromStatement(sqlite3_stmt* stmt, int first);
    // Appends or replaces a row from values.
    void appendRow(const QVariantList& values);
    void replaceRow(int row, const QVariantList& values);
    void insertRow(int row, const QVariantList& values);
    void removeRow(int row);

    QVariant value(int row, int column) const;
    QString text(int row, int column) const;
    QVariantList rowValues(int row) const;

    size_t arenaBytes() const { return m_arena.size(); }
    size_t memoryBytes() const;

private:
    const char* cell(int row, int column) const;
    void encode(const QVariant& value);

    std::string m_arena;
    std::vector<uint64_t> m_rowOffsets;
    int m_columns = 0;
};

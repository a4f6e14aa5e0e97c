#pragma once

#include <QByteArray>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;

// The rows of a recordset, packed: each row is one run of bytes (per cell a
// type byte, then a length and the bytes of a text, or eight bytes of a
// number) in large blocks, found through one reference per row. A
// million-row table costs its text plus a few bytes a row, with no heap object
// per cell, and growing never copies the rows already read.
class RowStore
{
public:
    enum CellType : uint8_t { Null = 0, Integer = 1, Real = 2, Text = 3, Blob = 4 };

    void clear();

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

    size_t memoryBytes() const;

private:
    struct FreeBlock
    {
        size_t size;
        void operator()(char* bytes) const;
    };
    struct Block
    {
        std::unique_ptr<char, FreeBlock> bytes;
        size_t size = 0;
        size_t used = 0;
    };

    const char* cell(int row, int column) const;
    void encode(const QVariant& value);
    void encodeRow(const QVariantList& values);
    // Room for one row of the given length; its reference goes to m_reserved.
    char* reserve(size_t length);
    // Copies the row in m_scratch into a block and returns its reference.
    uint64_t place();

    struct PendingCell
    {
        CellType type;
        uint32_t length;
        const char* data;
        int64_t integer;
        double real;
    };
    std::vector<PendingCell> m_cells;
    uint64_t m_reserved = 0;

    std::vector<Block> m_blocks;
    std::vector<uint64_t> m_rowOffsets; // block index << 32 | offset in the block
    std::string m_scratch;
    int m_columns = 0;
};

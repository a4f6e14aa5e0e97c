#include "data/RowStore.h"

#include <cstring>
#include <sqlite3.h>

namespace {

void putLength(std::string& out, uint32_t length)
{
    while (length >= 0x80) {
        out.push_back(char(length | 0x80));
        length >>= 7;
    }
    out.push_back(char(length));
}

uint32_t takeLength(const char*& p)
{
    uint32_t length = 0;
    int shift = 0;
    while (true) {
        const auto byte = uint8_t(*p++);
        length |= uint32_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return length;
        shift += 7;
    }
}

// Steps over one encoded cell.
const char* skipCell(const char* p)
{
    switch (uint8_t(*p++)) {
    case RowStore::Null:
        return p;
    case RowStore::Integer:
    case RowStore::Real:
        return p + 8;
    default: {
        const uint32_t length = takeLength(p);
        return p + length;
    }
    }
}

} // namespace

void RowStore::clear()
{
    m_arena.clear();
    m_arena.shrink_to_fit();
    m_rowOffsets.clear();
    m_rowOffsets.shrink_to_fit();
}

void RowStore::reserve(size_t rows, size_t bytes)
{
    m_rowOffsets.reserve(rows);
    m_arena.reserve(bytes);
}

void RowStore::appendFromStatement(sqlite3_stmt* stmt, int first)
{
    m_rowOffsets.push_back(m_arena.size());
    for (int c = first; c < first + m_columns; ++c) {
        const int type = sqlite3_column_type(stmt, c);
        switch (type) {
        case SQLITE_NULL:
            m_arena.push_back(char(Null));
            break;
        case SQLITE_INTEGER: {
            const int64_t v = sqlite3_column_int64(stmt, c);
            m_arena.push_back(char(Integer));
            m_arena.append(reinterpret_cast<const char*>(&v), 8);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(stmt, c);
            m_arena.push_back(char(Real));
            m_arena.append(reinterpret_cast<const char*>(&v), 8);
            break;
        }
        case SQLITE_BLOB: {
            const void* data = sqlite3_column_blob(stmt, c);
            const int length = sqlite3_column_bytes(stmt, c);
            m_arena.push_back(char(Blob));
            putLength(m_arena, uint32_t(length));
            m_arena.append(static_cast<const char*>(data), size_t(length));
            break;
        }
        default: {
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            const int length = sqlite3_column_bytes(stmt, c);
            m_arena.push_back(char(Text));
            putLength(m_arena, uint32_t(length));
            m_arena.append(data, size_t(length));
            break;
        }
        }
    }
}

void RowStore::encode(const QVariant& value)
{
    if (value.isNull()) {
        m_arena.push_back(char(Null));
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt: {
        const int64_t v = value.toLongLong();
        m_arena.push_back(char(Integer));
        m_arena.append(reinterpret_cast<const char*>(&v), 8);
        return;
    }
    case QMetaType::Double: {
        const double v = value.toDouble();
        m_arena.push_back(char(Real));
        m_arena.append(reinterpret_cast<const char*>(&v), 8);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        m_arena.push_back(char(Blob));
        putLength(m_arena, uint32_t(bytes.size()));
        m_arena.append(bytes.constData(), size_t(bytes.size()));
        return;
    }
    default: {
        const QByteArray bytes = value.toString().toUtf8();
        m_arena.push_back(char(Text));
        putLength(m_arena, uint32_t(bytes.size()));
        m_arena.append(bytes.constData(), size_t(bytes.size()));
        return;
    }
    }
}

void RowStore::appendRow(const QVariantList& values)
{
    m_rowOffsets.push_back(m_arena.size());
    for (int c = 0; c < m_columns; ++c)
        encode(c < values.size() ? values.at(c) : QVariant());
}

void RowStore::replaceRow(int row, const QVariantList& values)
{
    // The old bytes stay in the arena; edits are few next to the rows read.
    m_rowOffsets[size_t(row)] = m_arena.size();
    for (int c = 0; c < m_columns; ++c)
        encode(c < values.size() ? values.at(c) : QVariant());
}

void RowStore::insertRow(int row, const QVariantList& values)
{
    m_rowOffsets.insert(m_rowOffsets.begin() + row, m_arena.size());
    for (int c = 0; c < m_columns; ++c)
        encode(c < values.size() ? values.at(c) : QVariant());
}

void RowStore::removeRow(int row)
{
    m_rowOffsets.erase(m_rowOffsets.begin() + row);
}

const char* RowStore::cell(int row, int column) const
{
    const char* p = m_arena.data() + m_rowOffsets[size_t(row)];
    for (int c = 0; c < column; ++c)
        p = skipCell(p);
    return p;
}

QVariant RowStore::value(int row, int column) const
{
    const char* p = cell(row, column);
    switch (uint8_t(*p++)) {
    case Null:
        return {};
    case Integer: {
        int64_t v;
        std::memcpy(&v, p, 8);
        return QVariant(qlonglong(v));
    }
    case Real: {
        double v;
        std::memcpy(&v, p, 8);
        return QVariant(v);
    }
    case Blob: {
        const uint32_t length = takeLength(p);
        return QVariant(QByteArray(p, qsizetype(length)));
    }
    default: {
        const uint32_t length = takeLength(p);
        return QVariant(QString::fromUtf8(p, qsizetype(length)));
    }
    }
}

QString RowStore::text(int row, int column) const
{
    const char* p = cell(row, column);
    const auto type = uint8_t(*p);
    if (type == Text) {
        ++p;
        const uint32_t length = takeLength(p);
        return QString::fromUtf8(p, qsizetype(length));
    }
    return value(row, column).toString();
}

QVariantList RowStore::rowValues(int row) const
{
    QVariantList values;
    values.reserve(m_columns);
    for (int c = 0; c < m_columns; ++c)
        values.append(value(row, c));
    return values;
}

size_t RowStore::memoryBytes() const
{
    return m_arena.capacity() + m_rowOffsets.capacity() * sizeof(uint64_t);
}

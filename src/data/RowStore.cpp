/*
 * Packs rows, whether read from SQLite or written back from edits, into large byte blocks with one
 * contiguous run per row, and decodes single cells on request. Rows enter either straight from a
 * stepped statement or through the scratch buffer that encode fills and place copies out. Both
 * routes go through reserve, which hands out room in the newest block and leaves the row's
 * reference in m_reserved. When freed, blocks of exactly the standard size return to a
 * process-wide pool, and the next allocation of that size reuses them.
 */
#include "data/RowStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <sqlite3.h>

namespace {

void putLength(std::string& out, uint32_t length)
{
    // Seven bits per byte, lowest first, with the high bit set on every byte but the last: 300
    // becomes 0xAC then 0x02.
    while (length >= 0x80) {
        out.push_back(char(length | 0x80));
        length >>= 7;
    }
    out.push_back(char(length));
}

// Reverses putLength and moves the caller's pointer to the first byte after the length: 0xAC 0x02
// gives 44 | 2 << 7 = 300.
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

// Blocks are whole multiples of the 2 MiB huge page: a big table then costs a
// few dozen page faults instead of tens of thousands.
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kBlockSize = 2 * kHugePage;
constexpr size_t kFirstBlockSize = size_t(64) << 10;

// Blocks of a recordset that was let go wait here for the next load, which
// then writes into memory that is already mapped: reloading a big table is
// the main window's daily routine. The pool is bounded.
constexpr size_t kPoolLimit = size_t(256) << 20;

std::vector<char*>& pool()
{
    // Never destroyed: a recordset still held by a program-wide variable
    // hands its blocks back while the program's statics are being torn down,
    // in whatever order that happens.
    static auto* blocks = new std::vector<char*>();
    return *blocks;
}

char* allocateBlock(size_t size)
{
    // Blocks below the standard size come from malloc; only standard-size blocks are taken from
    // the pool, since those are the only ones FreeBlock puts there.
    if (size < kBlockSize) {
        auto* bytes = static_cast<char*>(std::malloc(size));
        if (!bytes)
            throw std::bad_alloc();
        return bytes;
    }
    if (size == kBlockSize && !pool().empty()) {
        char* bytes = pool().back();
        pool().pop_back();
        return bytes;
    }
    // aligned_alloc needs a size that is a multiple of the alignment, so a larger block rounds up:
    // a 5 MiB row gets 6 MiB.
    size = (size + kHugePage - 1) / kHugePage * kHugePage;
    auto* bytes = static_cast<char*>(std::aligned_alloc(kHugePage, size));
    if (!bytes)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only a hint; the block works the same when the system ignores it.
    madvise(bytes, size, MADV_HUGEPAGE);
#endif
    return bytes;
}

void RowStore::FreeBlock::operator()(char* bytes) const
{
    // The pool keeps at most 64 standard blocks (256 MiB); other blocks and any surplus go to
    // free, which releases both malloc and aligned_alloc memory.
    if (size == kBlockSize && pool().size() * kBlockSize < kPoolLimit)
        pool().push_back(bytes);
    else
        std::free(bytes);
}

void RowStore::clear()
{
    // Destroying the blocks runs FreeBlock on each, so standard-size blocks refill the pool;
    // shrink_to_fit also gives back the vectors' own capacity.
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_rowOffsets.clear();
    m_rowOffsets.shrink_to_fit();
}

char* RowStore::reserve(size_t length)
{
    // A row that does not fit in the rest of the newest block starts a new one, and the leftover
    // bytes of the old block stay unused.
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < length) {
        Block block;
        // Small tables get small blocks; from 4 MiB on, huge-page blocks.
        const size_t grown = m_blocks.empty() ? kFirstBlockSize : std::min(kBlockSize, m_blocks.back().size * 2);
        block.size = std::max(grown, length);
        block.bytes = std::unique_ptr<char, FreeBlock>(allocateBlock(block.size), FreeBlock {block.size});
        m_blocks.push_back(std::move(block));
    }
    Block& block = m_blocks.back();
    // The reference packs the block index above the offset: offset 100 in block 2 is 2 << 32 |
    // 100.
    m_reserved = (uint64_t(m_blocks.size() - 1) << 32) | block.used;
    char* at = block.bytes.get() + block.used;
    block.used += length;
    return at;
}

uint64_t RowStore::place()
{
    std::memcpy(reserve(m_scratch.size()), m_scratch.data(), m_scratch.size());
    return m_reserved;
}

namespace {

size_t lengthSize(uint32_t length)
{
    size_t size = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++size;
    }
    return size;
}

char* writeLength(char* out, uint32_t length)
{
    while (length >= 0x80) {
        *out++ = char(length | 0x80);
        length >>= 7;
    }
    *out++ = char(length);
    return out;
}

} // namespace

void RowStore::appendFromStatement(sqlite3_stmt* stmt, int first)
{
    // Measure the row first, then write it straight into its block: the
    // rows of a big table are copied once, from the engine to their place.
    m_cells.resize(size_t(m_columns));
    // Cell sizes are one type byte, plus 8 for a number, or plus the length bytes and the data for
    // text and blob; a 5-byte text costs 7.
    size_t total = 0;
    for (int c = 0; c < m_columns; ++c) {
        sqlite3_value* value = sqlite3_column_value(stmt, first + c);
        PendingCell& cell = m_cells[size_t(c)];
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            cell.type = Null;
            total += 1;
            break;
        case SQLITE_INTEGER:
            cell.type = Integer;
            cell.integer = sqlite3_value_int64(value);
            total += 9;
            break;
        case SQLITE_FLOAT:
            cell.type = Real;
            cell.real = sqlite3_value_double(value);
            total += 9;
            break;
        case SQLITE_BLOB:
            cell.type = Blob;
            // The text and blob pointers belong to the statement and stay good only until it steps
            // again, which is why both passes finish within this call.
            cell.data = static_cast<const char*>(sqlite3_value_blob(value));
            cell.length = uint32_t(sqlite3_value_bytes(value));
            total += 1 + lengthSize(cell.length) + cell.length;
            break;
        default:
            cell.type = Text;
            cell.data = reinterpret_cast<const char*>(sqlite3_value_text(value));
            cell.length = uint32_t(sqlite3_value_bytes(value));
            total += 1 + lengthSize(cell.length) + cell.length;
            break;
        }
    }
    char* out = reserve(total);
    for (const PendingCell& cell : m_cells) {
        *out++ = char(cell.type);
        switch (cell.type) {
        case Null:
            break;
        case Integer:
            std::memcpy(out, &cell.integer, 8);
            out += 8;
            break;
        case Real:
            std::memcpy(out, &cell.real, 8);
            out += 8;
            break;
        default:
            out = writeLength(out, cell.length);
            // An empty blob may come back as a null pointer, so nothing is copied for length 0.
            if (cell.length)
                std::memcpy(out, cell.data, cell.length);
            out += cell.length;
            break;
        }
    }
    m_rowOffsets.push_back(m_reserved);
}

void RowStore::encode(const QVariant& value)
{
    std::string& out = m_scratch;
    if (value.isNull()) {
        out.push_back(char(Null));
        return;
    }
    // Qt integer types become Integer, double becomes Real and QByteArray becomes Blob; every
    // other type, other number types included, is stored as its UTF-8 text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt: {
        const int64_t v = value.toLongLong();
        out.push_back(char(Integer));
        out.append(reinterpret_cast<const char*>(&v), 8);
        return;
    }
    case QMetaType::Double: {
        const double v = value.toDouble();
        out.push_back(char(Real));
        out.append(reinterpret_cast<const char*>(&v), 8);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        out.push_back(char(Blob));
        putLength(out, uint32_t(bytes.size()));
        out.append(bytes.constData(), size_t(bytes.size()));
        return;
    }
    default: {
        const QByteArray bytes = value.toString().toUtf8();
        out.push_back(char(Text));
        putLength(out, uint32_t(bytes.size()));
        out.append(bytes.constData(), size_t(bytes.size()));
        return;
    }
    }
}

void RowStore::encodeRow(const QVariantList& values)
{
    m_scratch.clear();
    // Missing trailing values are stored as Null and values past the column count are dropped: two
    // values for three columns leave the third Null.
    for (int c = 0; c < m_columns; ++c)
        encode(c < values.size() ? values.at(c) : QVariant());
}

void RowStore::appendRow(const QVariantList& values)
{
    encodeRow(values);
    m_rowOffsets.push_back(place());
}

void RowStore::replaceRow(int row, const QVariantList& values)
{
    // The old bytes stay where they are; edits are few next to the rows read.
    encodeRow(values);
    m_rowOffsets[size_t(row)] = place();
}

void RowStore::insertRow(int row, const QVariantList& values)
{
    encodeRow(values);
    m_rowOffsets.insert(m_rowOffsets.begin() + row, place());
}

void RowStore::removeRow(int row)
{
    // Only the reference goes; the row's bytes stay in their block until clear().
    m_rowOffsets.erase(m_rowOffsets.begin() + row);
}

const char* RowStore::cell(int row, int column) const
{
    const uint64_t reference = m_rowOffsets[size_t(row)];
    const char* p = m_blocks[size_t(reference >> 32)].bytes.get() + (reference & 0xffffffffu);
    // Cells are found by walking the row from its start, so reaching column n costs n skips.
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
    // Text is decoded straight from the block; other types go through value(), where Null gives an
    // empty string.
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
    // Counts each block at its full size, used or not, plus the reference array's capacity; the
    // scratch buffer and the pool are not counted.
    size_t bytes = m_rowOffsets.capacity() * sizeof(uint64_t);
    for (const Block& block : m_blocks)
        bytes += block.size;
    return bytes;
}

/*
 * Reads registry values as text through the Registry seam. Here the seam's real implementation
 * opens a single key, MSINFO below the local machine root, whose PATH value is the first system
 * information program found on the search path. GetKeyValue opens a key, queries it into a
 * 1024-byte buffer and closes it, turning string and 32-bit number values into text.
 */
#include "platform/Registry.h"

#include <QStandardPaths>
#include <array>
#include <cstring>

namespace {
const QString kMsinfoKeyPath = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

// Registry key and value names ignore letter case.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

template <>
Registry& Seam<Registry>::real()
{
    static DesktopRegistry real;
    return real;
}

QStringList DesktopRegistry::systemInfoPrograms()
{
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor")};
}

Registry::Result DesktopRegistry::openKey(Key root, const QString& path, Key& opened)
{
    // Only this one path opens, compared without regard to case; every other root or path is
    // missing.
    if (root != LocalMachine || !sameName(path, kMsinfoKeyPath))
        return Result::NotFound;
    opened = MsinfoKey;
    return Result::Success;
}

Registry::Result DesktopRegistry::queryValue(Key key, const QString& name, quint32& type, char* buffer,
                                             quint32& size)
{
    // Any value name but PATH is missing, as is any key handle but the one openKey gives.
    if (key != MsinfoKey || !sameName(name, QStringLiteral("PATH")))
        return Result::NotFound;
    QString program;
    // The first program in the list that findExecutable resolves wins, and its full path is the
    // value.
    for (const QString& candidate : systemInfoPrograms()) {
        program = QStandardPaths::findExecutable(candidate);
        if (!program.isEmpty())
            break;
    }
    if (program.isEmpty())
        return Result::NotFound;
    // A string value as the registry stores it: local 8-bit text with its NUL.
    QByteArray data = program.toLocal8Bit();
    data.append('\0');
    const auto needed = quint32(data.size());
    // When the caller's buffer is too small, size reports the bytes needed, NUL included, and
    // nothing is copied: a 20-byte path needs 21.
    if (needed > size) {
        size = needed;
        return Result::MoreData;
    }
    std::memcpy(buffer, data.constData(), needed);
    type = StringType;
    size = needed;
    return Result::Success;
}

void DesktopRegistry::closeKey(Key)
{
}

namespace {
constexpr quint32 kBufferSize = 1024;

QString stringValue(const char* data, quint32 size)
{
    // Drops the terminating NUL of a string value, so data of size 4 ending in NUL yields three
    // characters.
    if (size > 0 && data[size - 1] == '\0')
        --size;
    return QString::fromLocal8Bit(data, qsizetype(size));
}

// The 32-bit number is stored least significant byte first; shorter data
// reads as if the missing high bytes were zero.
QString dwordValue(const char* data, quint32 size)
{
    quint32 number = 0;
    // At most the first four bytes count: bytes 0x10 0x27 give 0x2710, shown as &h2710.
    for (quint32 i = 0; i < qMin(size, quint32(4)); ++i)
        number |= quint32(quint8(data[i])) << (8 * i);
    return QStringLiteral("&h") + QString::number(number, 16).toUpper();
}
} // namespace

bool GetKeyValue(Registry::Key KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    Registry& registry = Registry::current();
    Registry::Key key = 0;
    if (registry.openKey(KeyRoot, KeyName, key) != Registry::Result::Success) {
        KeyVal.clear();
        return false;
    }
    // The key is closed on every way out, a failure thrown by the registry too.
    bool read = false;
    try {
        std::array<char, kBufferSize> buffer{};
        quint32 type = 0;
        quint32 size = kBufferSize;
        // A success that reports a size above the buffer counts as unread, so neither conversion
        // reads past the buffer.
        read = registry.queryValue(key, SubKeyRef, type, buffer.data(), size) == Registry::Result::Success
               && size <= kBufferSize;
        if (read && type == Registry::StringType)
            KeyVal = stringValue(buffer.data(), size);
        else if (read && type == Registry::DWordType)
            KeyVal = dwordValue(buffer.data(), size);
    } catch (...) {
        registry.closeKey(key);
        throw;
    }
    registry.closeKey(key);
    if (!read)
        KeyVal.clear();
    return read;
}

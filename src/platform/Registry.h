#pragma once

#include "platform/Seam.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The system registry, read only, behind a seam: the about window reads where
// the system information program is from it, and tests put in their own.
class Registry : public Seam<Registry>
{
public:
    // A key handle; the predefined roots have their fixed 32-bit values.
    using Key = quint32;
    static constexpr Key LocalMachine = 0x80000002u; // HKEY_LOCAL_MACHINE

    // Value types as the registry numbers them.
    static constexpr quint32 StringType = 1; // REG_SZ
    static constexpr quint32 DWordType = 4;  // REG_DWORD

    enum class Result {
        Success,
        NotFound,
        // The data is longer than the buffer; `size` then holds the length needed.
        MoreData,
        Failed,
    };

    virtual ~Registry() = default;

    // Opens the key at `path` below `root` for reading.
    virtual Result openKey(Key root, const QString& path, Key& opened) = 0;
    // Reads value `name` of an open key into `buffer`, whose capacity is `size`
    // bytes on entry; on success `size` becomes the number of bytes written.
    virtual Result queryValue(Key key, const QString& name, quint32& type, char* buffer, quint32& size) = 0;
    virtual void closeKey(Key key) = 0;
};

template <>
Registry& Seam<Registry>::real();

// This desktop has no registry. It answers the one value the about window
// needs, the PATH of the system information program, with the first program
// of a short list found on the search path; every other key is missing.
class DesktopRegistry : public Registry
{
public:
    static constexpr Key MsinfoKey = 1;

    // The programs looked for, best first.
    static QStringList systemInfoPrograms();

    Result openKey(Key root, const QString& path, Key& opened) override;
    Result queryValue(Key key, const QString& name, quint32& type, char* buffer, quint32& size) override;
    void closeKey(Key key) override;
};

// Reads one registry value as text into `KeyVal`: a string as its text, a
// 32-bit number as "&h" and its hexadecimal digits, any other type leaves
// `KeyVal` as it was. False, with `KeyVal` empty, when the key cannot be
// opened or the value cannot be read (data over 1024 bytes counts as missing).
bool GetKeyValue(Registry::Key KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

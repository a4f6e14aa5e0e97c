/*
 * Stands in for the registry in tests. Key paths and value names are stored lowercased, so lookups
 * ignore case, and only keys under LocalMachine can be opened. Each successful openKey hands out a
 * new handle counting up from 100 and keeps it until closeKey, so openHandles reveals handles left
 * open. openedPaths logs every attempt, and the two flags make open or query throw.
 */
#pragma once

#include "platform/Registry.h"

#include <QHash>
#include <QList>
#include <cstring>
#include <stdexcept>

// A registry held in memory for tests: keys below HKEY_LOCAL_MACHINE with
// typed values, a log of what was opened and read, and the handles still open.
class FakeRegistry : public Registry
{
public:
    struct Value
    {
        quint32 type;
        QByteArray data;
    };

    // Indexing the hash creates an empty key when none exists.
    void addKey(const QString& path) { m_keys[path.toLower()]; }
    void setValue(const QString& path, const QString& name, quint32 type, const QByteArray& data)
    {
        m_keys[path.toLower()][name.toLower()] = {type, data};
    }

    Result openKey(Key root, const QString& path, Key& opened) override
    {
        // The path is logged before any throw or NotFound, so failed attempts are listed too.
        openedPaths.append(path);
        if (throwOnOpen)
            throw std::runtime_error("registry unavailable");
        if (root != LocalMachine || !m_keys.contains(path.toLower()))
            return Result::NotFound;
        opened = m_nextHandle++;
        m_open[opened] = path.toLower();
        return Result::Success;
    }

    Result queryValue(Key key, const QString& name, quint32& type, char* buffer, quint32& size) override
    {
        if (throwOnQuery)
            throw std::runtime_error("value unreadable");
        if (!m_open.contains(key))
            return Result::Failed;
        const auto& values = m_keys[m_open[key]];
        const auto it = values.find(name.toLower());
        if (it == values.end())
            return Result::NotFound;
        const auto needed = quint32(it->data.size());
        // A buffer that is too small gets MoreData with size set to the bytes needed, leaving
        // buffer and type unchanged. For example, 12 bytes asked into a size of 8 return MoreData
        // and size 12.
        if (needed > size) {
            size = needed;
            return Result::MoreData;
        }
        std::memcpy(buffer, it->data.constData(), needed);
        type = it->type;
        size = needed;
        return Result::Success;
    }

    void closeKey(Key key) override { m_open.remove(key); }

    int openHandles() const { return int(m_open.size()); }

    QStringList openedPaths;
    bool throwOnOpen = false;
    bool throwOnQuery = false;

private:
    QHash<QString, QHash<QString, Value>> m_keys;
    QHash<Key, QString> m_open;
    Key m_nextHandle = 100;
};

/*
 * Keeps properties as a list of lower-cased key and value pairs searched in turn, and logs every
 * read key as it was passed, case included.
 */
#include "controls/PropertyBag.h"

QVariant PropertyBag::read(const QString& key, const QVariant& defaultValue)
{
    m_reads.append(key);
    const QString stored = key.toLower();
    for (const auto& [name, value] : m_values) {
        if (name == stored)
            return value;
    }
    return defaultValue;
}

void PropertyBag::write(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    const QString stored = key.toLower();
    // Removing first and appending after moves a rewritten key to the end of keys(). With default
    // "Cancel", write("Caption", "OK", "Cancel") stores caption; write("CAPTION", "Cancel",
    // "Cancel") then removes it.
    m_values.removeIf([&](const auto& entry) { return entry.first == stored; });
    if (value != defaultValue)
        m_values.append({stored, value});
}

bool PropertyBag::contains(const QString& key) const
{
    const QString stored = key.toLower();
    for (const auto& entry : m_values) {
        if (entry.first == stored)
            return true;
    }
    return false;
}

QStringList PropertyBag::keys() const
{
    QStringList names;
    for (const auto& entry : m_values)
        names.append(entry.first);
    return names;
}

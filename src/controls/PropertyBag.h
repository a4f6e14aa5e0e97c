#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The stored properties of one control instance in a window layout. Every
// read and write names its default; a value equal to its default is not
// stored, so a layout holds only what differs. Keys are kept in lower case,
// as the layouts hold them, and found whatever their case.
class PropertyBag
{
public:
    QVariant read(const QString& key, const QVariant& defaultValue);
    void write(const QString& key, const QVariant& value, const QVariant& defaultValue);

    bool contains(const QString& key) const;
    // The stored keys in the order they were written.
    QStringList keys() const;
    // Every key read so far, in order, stored or not.
    QStringList readOrder() const { return m_reads; }

private:
    QList<QPair<QString, QVariant>> m_values;
    QStringList m_reads;
};

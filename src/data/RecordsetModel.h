#pragma once

#include "data/Recordset.h"

#include <QAbstractTableModel>

// A read-only table model straight over a recordset's rows: the field names
// as headings, each cell decoded only when a view asks for it. It keeps the
// recordset alive for as long as it shows it.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordsetModel(QObject* parent = nullptr);

    // Shows another recordset, or nothing for a null pointer.
    void setRecordset(const RecordsetPtr& recordset);
    RecordsetPtr recordset() const { return m_recordset; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void disconnectRecordset();

    RecordsetPtr m_recordset;
    QList<QMetaObject::Connection> m_connections;
};

/*
 * Presents a recordset to Qt item views as a read-only table, with one column per field and one
 * row per stored row, plus any row being added. setRecordset swaps the recordset inside one model
 * reset and wires up the recordset's row signals. Whole-set changes, inserts and removals reset
 * the model, while a changed row repaints only that row. Cells are fetched from the recordset's
 * text only when a view asks for them.
 */
#include "data/RecordsetModel.h"

RecordsetModel::RecordsetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RecordsetModel::disconnectRecordset()
{
    // Only the connections made in setRecordset are cut, so a recordset still alive elsewhere
    // stops reaching this model while its other receivers keep theirs.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
}

void RecordsetModel::setRecordset(const RecordsetPtr& recordset)
{
    // The reset brackets both the disconnect and the swap, so views drop every index into the old
    // rows before any call reaches the new recordset.
    beginResetModel();
    disconnectRecordset();
    m_recordset = recordset;
    if (m_recordset) {
        Recordset* rs = m_recordset.get();
        m_connections << connect(rs, &Recordset::rowsReset, this, [this] {
            beginResetModel();
            endResetModel();
        });
        m_connections << connect(rs, &Recordset::rowInserted, this, [this](int row) {
            // The row is already in the recordset; a reset keeps the view simple and right.
            Q_UNUSED(row);
            beginResetModel();
            endResetModel();
        });
        m_connections << connect(rs, &Recordset::rowRemoved, this, [this](int) {
            beginResetModel();
            endResetModel();
        });
        m_connections << connect(rs, &Recordset::rowChanged, this, [this](int row) {
            if (row >= 0 && row < rowCount())
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_recordset)
        return 0;
    // rowCountForView adds one row while an add is pending, so the new row shows before update()
    // stores it.
    return m_recordset->rowCountForView();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_recordset)
        return 0;
    return m_recordset->fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!m_recordset || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return m_recordset->text(index.row(), index.column());
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_recordset && section < m_recordset->fieldCount() ? m_recordset->fieldNames().at(section) : QVariant();
    // Row headings count from one: section 0 shows 1.
    return section + 1;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

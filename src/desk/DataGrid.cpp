#include "desk/DataGrid.h"

#include "data/RecordsetModel.h"

#include <QHeaderView>

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new RecordsetModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

RecordsetPtr DataGrid::recordset() const
{
    return m_model->recordset();
}

void DataGrid::setRecordset(const RecordsetPtr& recordset)
{
    disconnect(m_following);
    m_model->setRecordset(recordset);
    if (recordset) {
        // Connected after the model's own handlers, so the model holds the new
        // rows by the time the grid looks for the current one.
        m_following = connect(recordset.get(), &Recordset::currentChanged, this, &DataGrid::followCurrentRow);
    }
    followCurrentRow();
}

void DataGrid::followCurrentRow()
{
    const RecordsetPtr rs = m_model->recordset();
    m_syncing = true;
    if (rs && rs->hasCurrentRow() && rs->position() < m_model->rowCount()) {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex index = m_model->index(rs->position(), column);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    m_syncing = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    const RecordsetPtr rs = m_model->recordset();
    if (rs && rs->isOpen() && current.row() != rs->position() && current.row() < rs->recordCount())
        rs->moveTo(current.row());
}

void DataGrid::focusInEvent(QFocusEvent* event)
{
    // Taking the focus by the keyboard puts the cell cursor on the first cell
    // when there is none (the recordset before its first row or after its
    // last). That is no pick of a row: the recordset stays where it stands,
    // and so does the cursor, or a click on that row would then change
    // nothing and leave the recordset behind.
    const QModelIndex before = currentIndex();
    m_syncing = true;
    QTableView::focusInEvent(event);
    m_syncing = false;
    if (currentIndex() != before)
        followCurrentRow();
}

QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A pick moves the highlight to its row; nothing takes it off the current
    // row, as a ctrl-click or ctrl-space on it, or a click on the empty space
    // below the last row, would.
    if (!index.isValid() || QTableView::selectionCommand(index, event) == QItemSelectionModel::NoUpdate)
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

#pragma once

#include "data/Recordset.h"

#include <QTableView>

class RecordsetModel;

// The main window's grid: every row and field of one recordset, read only.
// The highlighted row, and the cell cursor's row, is always the recordset's
// current row: a move of the recordset selects and scrolls to its row (none
// at BOF or EOF), a click on a row makes that row current, and nothing else
// the view does on its own moves either.
//
// Rows have one fixed height and nothing is sized to its contents, so a
// million-row table shows as fast as a small one.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    // Shows the recordset, or nothing for a null pointer.
    void setRecordset(const RecordsetPtr& recordset);
    RecordsetPtr recordset() const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void followCurrentRow();

    RecordsetModel* m_model;
    QMetaObject::Connection m_following;
    // Set while the grid moves its highlight itself, so that move is not
    // passed back to the recordset.
    bool m_syncing = false;
};

#pragma once

#include "data/Connection.h"
#include "data/RowStore.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// Rows read from the database into memory, with a current position that moves
// both ways, an exact record count, and edits written back row by row.
//
// A recordset opened over "select * from <table> ..." is updatable: it keeps
// each row's rowid, so an update or a delete reaches exactly the row it holds
// and never another row with equal values.
class Recordset : public QObject
{
    Q_OBJECT

public:
    enum EditMode { EditNone, EditInProgress, EditAdd };

    Recordset() = default;
    ~Recordset() override;

    // Runs the query on the connection and stands on the first row, or on
    // BOF and EOF both when it finds none. "?" markers take params in order.
    void open(const QString& source, const ConnectionPtr& connection, const QVariantList& params = {});
    void close();
    bool isOpen() const { return m_open; }
    // Runs the same query again and stands on the first row.
    void requery();

    int recordCount() const;
    bool bof() const;
    bool eof() const;
    bool hasCurrentRow() const { return !bof() && !eof(); }
    // The current row's index: -1 before the first row, recordCount() after the last.
    int position() const { return m_pos; }
    // The table's rowid of the current stored row (updatable recordsets only);
    // tells a row apart from others holding equal values.
    qint64 rowId() const;

    void moveNext();
    void movePrevious();
    void moveFirst();
    // Stands on the given row (0 to recordCount() - 1), as a grid click does.
    void moveTo(int row);

    int fieldCount() const { return int(m_fieldNames.size()); }
    QStringList fieldNames() const { return m_fieldNames; }
    int fieldIndex(const QString& name) const;

    // The named field of the current row as stored; a null QVariant for Null.
    QVariant field(const QString& name) const;
    // The named field of the current stored row as it was read, whatever
    // change is pending.
    QVariant originalValue(const QString& name) const;
    // Puts a value into the current row; the change is pending until update().
    void setField(const QString& name, const QVariant& value);

    void addNew();
    void update();
    void cancelUpdate();
    // Removes the current row from the table at once.
    void deleteCurrent();
    // Fails as a write of the current stored row would when another user has
    // changed or deleted it since it was read; writes nothing.
    void verifyUnchanged() const;
    EditMode editMode() const { return m_mode; }

    // Any row's cell, pending edits included, for views that show all rows.
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;
    int rowCountForView() const { return m_rows.rowCount() + (m_mode == EditAdd ? 1 : 0); }

    ConnectionPtr connection() const { return m_connection; }
    QString source() const { return m_source; }
    bool isUpdatable() const { return !m_table.isEmpty(); }
    size_t memoryBytes() const;

signals:
    // The position moved or the current row's values changed.
    void currentChanged();
    // The rows were replaced: opened, requeried or closed.
    void rowsReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

private:
    void load();
    void requireOpen() const;
    void requireCurrentRow() const;
    void requireUpdatable() const;
    // The current row's index when it is a stored row (not a new one, not BOF or EOF).
    int storedRow() const;
    void saveIfPending();
    void readBackRow(qint64 rowid, int row, bool insert);
    void setPosition(int pos);

    bool m_open = false;
    QString m_source;
    QString m_table;
    QVariantList m_params;
    ConnectionPtr m_connection;
    QStringList m_fieldNames;
    RowStore m_rows;
    std::vector<qint64> m_rowids;
    int m_pos = -1;

    EditMode m_mode = EditNone;
    QVariantList m_pending;
    std::vector<bool> m_changed;
    int m_positionBeforeAdd = -1;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

#pragma once

#include "data/Recordset.h"
#include "desk/DeskWindow.h"

#include <QStringList>
#include <array>
#include <initializer_list>
#include <optional>

class QLineEdit;
class xpcmdbutton;

// What sets the book and the staff window apart; everything else they share.
struct RecordTable
{
    QString loadQuery;
    // The fields shown in Text1 to Text5; Text1 holds the key.
    std::array<QString, 5> fields;
    // Finds the rows that hold a key, letter case ignored: its "?" markers
    // take the key as typed, the key trimmed, and the rowid of the row to
    // leave out (Null for none).
    QString keyHoldersQuery;
    QString emptyKeyMessage;
    QString duplicateKeyMessage;
    // Push buttons that the confirm stage of an add disables.
    QStringList disabledDuringAdd;
    // Whether the window has the save-edit button (cmdmodify).
    bool savesEdits;
};

namespace RecordTables {
extern const RecordTable book;
extern const RecordTable staff;
} // namespace RecordTables

// A window that keeps one table by hand, one row at a time in five bound
// boxes: browse, add in two stages, delete after a question and, where the
// table allows it, save an edit after checking its key.
class RecordWindow : public DeskWindow
{
    Q_OBJECT

public:
    void load() override;

    RecordsetPtr windowRecordset() const { return m_recordset; }

    // The push buttons' handlers.
    void addRecord();
    void deleteRecord();
    void previousRecord();
    void nextRecord();
    void saveEdit();

protected:
    explicit RecordWindow(const RecordTable& table);
    ~RecordWindow() override;

    // Connects the push buttons by name; the subclass calls it once its layout stands.
    void connectButtons();
    // Tab order through the given controls, in this order.
    void chainTabOrder(std::initializer_list<QWidget*> controls);

private:
    void startAdd();
    void confirmAdd();
    void endAdd();
    // The key checks of an add (no edited row) and of a save-edit: an empty
    // key, or one that another row holds as typed or trimmed, is reported;
    // true when refused.
    bool keyRefused(std::optional<qint64> editedRow);
    // Runs the key checks and, when they pass, writes the pending row, all in
    // one write transaction; true when written.
    bool checkAndSave(std::optional<qint64> editedRow);
    xpcmdbutton* button(const QString& name) const;
    QLineEdit* box(int number) const;

    const RecordTable& m_table;
    RecordsetPtr m_recordset;
};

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
    QString table;
    // The fields shown in Text1 to Text5; Text1 holds the key.
    std::array<QString, 5> fields;
    QString emptyKeyMessage;
    QString duplicateKeyMessage;
    // The refusals of a delete and of a new key while the row has loans.
    QString deleteOnLoanMessage;
    QString newKeyOnLoanMessage;
    // Push buttons that the confirm stage of an add disables.
    QStringList disabledDuringAdd;
    // Whether the window has the save-edit button (cmdmodify).
    bool savesEdits = false;

    QString keyField() const { return fields[0]; }
    QString loadQuery() const;
    // Finds the loans of a stored key (the first "?") that would no longer
    // match the key given second, as the file compares keys; Null for the
    // second finds every loan of the key.
    QString loansQuery() const;
};

namespace RecordTables {
extern const RecordTable book;
extern const RecordTable staff;
} // namespace RecordTables

// A window that keeps one table by hand, one row at a time in five bound
// boxes: browse, add in two stages, delete after a question and, where the
// table allows it, save an edit. Every write of a row, the save that a move
// makes included, keeps one rule: the key is stored trimmed of edge blanks;
// no key that is empty once trimmed, no key that another row holds, and no
// row that loans refer to deleted or given a new key.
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
    // Writes the pending row (a new one when no row is edited) unless a rule
    // refuses it, the checks and the write in one write transaction. A
    // refusal is reported once the lock is released, and the pending row or
    // change is abandoned; true when written.
    bool save(std::optional<qint64> editedRow);
    // What a move or a new add does first: saves a pending edit of the row
    // it leaves; false, with the edit abandoned, when the save is refused.
    bool savePendingEdit();
    // The key that a save of the pending row stores: trimmed of edge blanks,
    // unless the edit left the stored key exactly as it was.
    QString keyToStore(std::optional<qint64> editedRow) const;
    // The message that refuses storing the pending row under the key, or
    // empty: an empty key, a new key for a row that has loans, a key another
    // row holds.
    QString writeRefusal(const QString& key, std::optional<qint64> editedRow);
    // The message that refuses deleting the current row, or empty.
    QString deleteRefusal();
    // Whether loans of the current row's stored key would be left without
    // their row if its key became newKey (Null: the row goes).
    bool loansWouldBeStranded(const QVariant& newKey);
    QString keyField() const { return m_table.keyField(); }
    xpcmdbutton* button(const QString& name) const;
    QLineEdit* box(int number) const;

    const RecordTable& m_table;
    RecordsetPtr m_recordset;
};

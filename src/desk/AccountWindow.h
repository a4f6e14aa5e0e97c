#pragma once

#include "data/Recordset.h"
#include "desk/DeskWindow.h"

#include <memory>
#include <optional>

namespace Ui {
class AccountWindow;
}

// 账号管理: lists the desk accounts of user_table and adds, changes and
// deletes them. The list is read from the table once, at load, and kept in
// step by the window's own adds, changes and deletes.
class AccountWindow : public DeskWindow
{
    Q_OBJECT

public:
    AccountWindow();
    ~AccountWindow() override;

    void load() override;

    // The list index of the selected account, -1 when none is selected.
    int selIndex() const { return m_selIndex; }

    // What the password box shows for a selected account: never derived from
    // the account's password, not even its length.
    static QString passwordMask();

private:
    void select(int row);
    void addAccount();
    void changeAccount();
    void deleteAccount();

    // The add's duplicate check: opens the window's recordset on the accounts
    // that hold the name (Keys::holders); true when it finds one.
    bool nameTaken(const QString& name);
    void reportNameTaken(const QString& name);
    // Checks the name again and adds the account, in one write transaction;
    // false, with nothing written, when the name is taken by then.
    bool addUnlessTaken(const QString& name, const QString& passwordHash, int level);
    // Writes the change of the selected account unless another account holds
    // the name, the check and the write in one write transaction; false,
    // with nothing written, when the name is taken.
    bool changeUnlessTaken(const QString& name, const std::optional<QString>& passwordHash, int level, qint64 rowId);
    // The rights level typed, 1 to 4; reports the refusal of anything else.
    std::optional<int> levelTyped();
    // Fails, as a write that finds its row changed does, when the selection
    // found no account behind the picked entry.
    void requireSelectedAccount() const;

    // A list entry for the account stored under name in the given row.
    void appendEntry(const QString& name, qint64 rowId);
    void clearBoxes();
    void showPasswordMask(const QString& storedHash);
    // The hash to store for what the password box holds.
    QString passwordHashToStore() const;
    void selectNoEntry();

    std::unique_ptr<Ui::AccountWindow> ui;
    int m_selIndex = -1;
    // The recordset the window last opened; also Database::CurrentRecordset.
    RecordsetPtr m_recordset;
    // The rows the last selection read; delete removes its current row, even
    // when a later add has opened the window's recordset on other rows.
    RecordsetPtr m_selection;
    // The stored hash behind the mask while the password box still shows it
    // untouched; empty once the box is edited or cleared.
    std::optional<QString> m_maskedHash;
};

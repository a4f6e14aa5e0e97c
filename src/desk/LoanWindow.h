#pragma once

#include "data/Recordset.h"
#include "desk/DeskWindow.h"

class QLabel;
class QLineEdit;
class xpcmdbutton;
class xptopbuttons;

// What the lending and returns windows share: the load step, the caption-bar
// and exit buttons, the staff-number and book-code boxes, the count label and
// the key lookups both run. Each window adds its own click.
//
// Every recordset a click reads is opened by that click, becomes the
// program-wide CurrentRecordset or LookupRecordset and stays the window's own.
class LoanWindow : public DeskWindow
{
    Q_OBJECT

public:
    // The most loans one staff member may hold at a time.
    static constexpr int MaxLoansPerStaff = 4;

    // Two fresh recordsets, a new connection, then the staff and the books.
    void load() override;

    RecordsetPtr ownCurrentRecordset() const { return m_current; }
    RecordsetPtr ownLookupRecordset() const { return m_lookup; }

    // A count as the desk shows it: the number after one blank, where a sign would go.
    static QString countText(int count);

protected:
    struct Controls
    {
        QLineEdit* staffBox;
        QLineEdit* bookBox;
        QLabel* countLabel;
        xpcmdbutton* actButton;
        xpcmdbutton* exitButton;
        xptopbuttons* closeButton;
        xptopbuttons* minimiseButton;
    };
    // Called once the layout is set up: sizes the window and wires the
    // buttons both windows handle alike.
    void attach(const Controls& controls);

    // The boxes' texts exactly as typed.
    QString staffText() const;
    QString bookText() const;
    void showCount(int count);

    // The first two checks of both clicks, each an untrimmed key lookup:
    // the staff member (into CurrentRecordset), then the book (into
    // LookupRecordset). Returns the refusal of the first that fails, or empty.
    QString staffAndBookRefusal();
    // The staff member's loans, looked up with the untrimmed staff number
    // into CurrentRecordset.
    int loansHeld();

    RecordsetPtr m_current;
    RecordsetPtr m_lookup;

private:
    Controls m_controls{};
};

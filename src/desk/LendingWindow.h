#pragma once

#include "desk/LoanWindow.h"

#include <memory>

namespace Ui {
class LendingWindow;
}

// 借书管理: lends a book to a staff member, within the loan limit.
class LendingWindow : public LoanWindow
{
    Q_OBJECT

public:
    LendingWindow();
    ~LendingWindow() override;

    // Checks the staff member, the book, that the book is not out and the
    // staff member's count, in that order; then records the loan.
    void LendBook();

private:
    // The refusal of the first check that fails, or empty; shows the count.
    QString loanRefusal();
    void addLoan();

    std::unique_ptr<Ui::LendingWindow> ui;
};

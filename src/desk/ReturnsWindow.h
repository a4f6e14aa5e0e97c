#pragma once

#include "desk/LoanWindow.h"

#include <memory>

namespace Ui {
class ReturnsWindow;
}

// 还书管理: takes a lent book back.
class ReturnsWindow : public LoanWindow
{
    Q_OBJECT

public:
    ReturnsWindow();
    ~ReturnsWindow() override;

    // Checks the staff member, the book and that this staff member holds it;
    // then removes that loan and shows the loans left.
    void ReturnBook();

private:
    std::unique_ptr<Ui::ReturnsWindow> ui;
};

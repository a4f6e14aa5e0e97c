#pragma once

#include "desk/RecordWindow.h"

#include <memory>

namespace Ui {
class BookRecordWindow;
}

// 图书信息录入: the books, one at a time, with a save-edit button.
class BookRecordWindow : public RecordWindow
{
    Q_OBJECT

public:
    BookRecordWindow();
    ~BookRecordWindow() override;

private:
    std::unique_ptr<Ui::BookRecordWindow> ui;
};

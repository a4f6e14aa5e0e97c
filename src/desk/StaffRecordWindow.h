#pragma once

#include "desk/RecordWindow.h"

#include <memory>

namespace Ui {
class StaffRecordWindow;
}

// 职工信息录入: the staff members, one at a time, in a window with the
// platform's title bar and a taskbar button.
class StaffRecordWindow : public RecordWindow
{
    Q_OBJECT

public:
    StaffRecordWindow();
    ~StaffRecordWindow() override;

private:
    std::unique_ptr<Ui::StaffRecordWindow> ui;
};

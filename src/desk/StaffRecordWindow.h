#pragma once

#include "desk/DeskWindow.h"

// 职工信息录入
class StaffRecordWindow : public DeskWindow
{
    Q_OBJECT

public:
    StaffRecordWindow();
};

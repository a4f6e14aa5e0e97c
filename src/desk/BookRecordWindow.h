#pragma once

#include "desk/DeskWindow.h"

// 图书信息录入
class BookRecordWindow : public DeskWindow
{
    Q_OBJECT

public:
    BookRecordWindow();
};

#pragma once

#include "desk/DeskWindow.h"

// 借书管理
class LendingWindow : public DeskWindow
{
    Q_OBJECT

public:
    LendingWindow();
};

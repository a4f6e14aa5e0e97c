#pragma once

#include "desk/DeskWindow.h"

// 账号管理
class AccountWindow : public DeskWindow
{
    Q_OBJECT

public:
    AccountWindow();
};

#pragma once

#include "desk/DeskWindow.h"

// 还书管理
class ReturnsWindow : public DeskWindow
{
    Q_OBJECT

public:
    ReturnsWindow();
};

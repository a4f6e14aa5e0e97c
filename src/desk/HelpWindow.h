#pragma once

#include "desk/DeskWindow.h"

// 使用帮助
class HelpWindow : public DeskWindow
{
    Q_OBJECT

public:
    HelpWindow();
};

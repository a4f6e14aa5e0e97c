#pragma once

#include "desk/DeskWindow.h"

// 关于软件
class AboutWindow : public DeskWindow
{
    Q_OBJECT

public:
    AboutWindow();
};

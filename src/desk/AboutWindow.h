#pragma once

#include "desk/DeskWindow.h"

#include <memory>

namespace Ui {
class AboutWindow;
}

// 关于软件: what the desk is, and a way to the system information program.
class AboutWindow : public DeskWindow
{
    Q_OBJECT

public:
    AboutWindow();
    ~AboutWindow() override;

    void load() override;
    // Starts the system information program that the registry names, or says
    // that there is none.
    void StartSysInfo();

private:
    std::unique_ptr<Ui::AboutWindow> ui;
};

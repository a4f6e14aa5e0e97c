#pragma once

#include "desk/DeskWindow.h"

#include <memory>

namespace Ui {
class HelpWindow;
}

// 使用帮助: a fixed text naming the rights levels of the desk accounts.
class HelpWindow : public DeskWindow
{
    Q_OBJECT

public:
    HelpWindow();
    ~HelpWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::HelpWindow> ui;
};

#include "desk/LendingWindow.h"

LendingWindow::LendingWindow()
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("借书管理"));
    makeBorderless();
}

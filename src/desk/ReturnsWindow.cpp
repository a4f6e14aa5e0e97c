#include "desk/ReturnsWindow.h"

ReturnsWindow::ReturnsWindow()
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("还书管理"));
    makeBorderless();
}

#include "desk/HelpWindow.h"

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("使用帮助"));
    makeBorderless();
}

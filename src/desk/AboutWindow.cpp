#include "desk/AboutWindow.h"

AboutWindow::AboutWindow()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于软件"));
    makeBorderless();
}

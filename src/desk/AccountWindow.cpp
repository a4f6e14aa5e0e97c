#include "desk/AccountWindow.h"

AccountWindow::AccountWindow()
{
    setObjectName(QStringLiteral("Frm_sys_set"));
    setWindowTitle(QStringLiteral("账号管理"));
    makeBorderless();
}

#include "desk/StaffRecordWindow.h"

StaffRecordWindow::StaffRecordWindow()
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("职工信息录入"));
    makeBorderless();
}

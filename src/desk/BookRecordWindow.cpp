#include "desk/BookRecordWindow.h"

BookRecordWindow::BookRecordWindow()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("图书信息录入"));
    makeBorderless();
}

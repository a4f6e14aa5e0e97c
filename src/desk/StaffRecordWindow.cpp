#include "desk/StaffRecordWindow.h"

#include "ui_StaffRecordWindow.h"

StaffRecordWindow::StaffRecordWindow()
    : RecordWindow(RecordTables::staff)
    , ui(std::make_unique<Ui::StaffRecordWindow>())
{
    ui->setupUi(this);
    // A fixed frame whose title bar offers the close box alone; the close box
    // unloads the window like "退出".
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(size());
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    chainTabOrder({ui->Command1, ui->Command2, ui->Command3, ui->Command4, ui->Command5, ui->Text1, ui->Text2,
                 ui->Text3, ui->Text4, ui->Text5});
    connectButtons();
    connect(ui->Command5, &xpcmdbutton::Click, this, &DeskWindow::unload);
}

StaffRecordWindow::~StaffRecordWindow() = default;

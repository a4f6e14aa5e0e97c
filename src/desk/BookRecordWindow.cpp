/*
 * Builds the book entry window from its layout, makes it borderless and fixed at the layout's
 * size, chains keyboard focus through the buttons and then the boxes, and wires the two title
 * buttons to unload and minimise.
 */
#include "desk/BookRecordWindow.h"

#include "ui_BookRecordWindow.h"

BookRecordWindow::BookRecordWindow()
    : RecordWindow(RecordTables::book)
    , ui(std::make_unique<Ui::BookRecordWindow>())
{
    ui->setupUi(this);
    makeBorderless();
    setFixedSize(size());
    chainTabOrder({ui->Command1, ui->Command2, ui->cmdmodify, ui->Command3, ui->Command4, ui->Text1, ui->Text3,
                 ui->Text5, ui->Text2, ui->Text4});
    connectButtons();
    connect(ui->xptopbuttons1, &xptopbuttons::Click, this, &DeskWindow::unload);
    connect(ui->xptopbuttons2, &xptopbuttons::Click, this, &DeskWindow::minimise);
}

BookRecordWindow::~BookRecordWindow() = default;

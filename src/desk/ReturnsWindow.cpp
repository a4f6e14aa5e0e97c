#include "desk/ReturnsWindow.h"

#include "data/Blanks.h"
#include "data/Database.h"
#include "desk/MessageWindow.h"
#include "ui_ReturnsWindow.h"

ReturnsWindow::ReturnsWindow()
    : ui(std::make_unique<Ui::ReturnsWindow>())
{
    ui->setupUi(this);
    attach({ui->Text1, ui->Text2, ui->Label3, ui->Command1, ui->Command2, ui->xptopbuttons1, ui->xptopbuttons2});
    connect(ui->Command1, &xpcmdbutton::Click, this, &ReturnsWindow::ReturnBook);
}

ReturnsWindow::~ReturnsWindow() = default;

void ReturnsWindow::ReturnBook()
{
    if (!staffAndBookExist())
        return;

    const int held = loansHeld();
    if (held == 0) {
        showCount(0);
        ShowMessage(MessageIcon::notice, QStringLiteral("您没有借阅此图书!"));
        return;
    }
    const int left = held - 1;

    // The holding check and the delete take the texts trimmed of blanks.
    const QString book = trimBlanks(bookText());
    keepAsLookup(Database::Query(QStringLiteral("select * from record where [图书编码]=? and [工号]=?"),
                                 {book, trimBlanks(staffText())}));
    if (m_lookup->recordCount() == 0) {
        ShowMessage(MessageIcon::notice, QStringLiteral("您没有借阅此图书!"));
        return;
    }

    // A book is never out twice, so this removes the one loan just found.
    Database::Execute(QStringLiteral("delete from record where [图书编码]=?"), {book});
    keepAsCurrent(std::make_shared<Recordset>());

    ShowMessage(MessageIcon::notice, QStringLiteral("还书成功!"));
    showCount(left);
}

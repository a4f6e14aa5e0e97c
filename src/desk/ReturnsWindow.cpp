#include "desk/ReturnsWindow.h"

#include "data/Database.h"
#include "data/Transaction.h"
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
    // The loan as the lending stored it: the staff number and the book code
    // exactly as typed. Trimmed texts would match another staff member's
    // loan, or another book's, whose keys differ only in blanks.
    const QVariantList loan = {bookText(), staffText()};
    int held = 0;
    int returned = 0;
    // The checks and the delete are one write transaction, as in lending.
    const QString refusal = writeUnlessRefused(
        Database::DbConnection,
        [&]() -> QString {
            if (const QString missing = staffAndBookRefusal(); !missing.isEmpty())
                return missing;
            held = loansHeld();
            if (held == 0) {
                showCount(0);
                return QStringLiteral("您没有借阅此图书!");
            }
            m_lookup = Database::MakeLookup(
                Database::Query(QStringLiteral("select * from record where [图书编码]=? and [工号]=?"), loan));
            if (m_lookup->recordCount() == 0)
                return QStringLiteral("您没有借阅此图书!");
            return {};
        },
        [&] {
            returned = Database::Execute(QStringLiteral("delete from record where [图书编码]=? and [工号]=?"), loan);
            m_current = Database::MakeCurrent(std::make_shared<Recordset>());
        });
    if (!refusal.isEmpty()) {
        ShowMessage(MessageIcon::notice, refusal);
        return;
    }
    ShowMessage(MessageIcon::notice, QStringLiteral("还书成功!"));
    showCount(held - returned);
}

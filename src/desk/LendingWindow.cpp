#include "desk/LendingWindow.h"

#include "data/Database.h"
#include "data/Transaction.h"
#include "desk/MessageWindow.h"
#include "ui_LendingWindow.h"

#include <QDate>

LendingWindow::LendingWindow()
    : ui(std::make_unique<Ui::LendingWindow>())
{
    ui->setupUi(this);
    attach({ui->Text1, ui->Text2, ui->Label3, ui->Command1, ui->Command2, ui->xptopbuttons1, ui->xptopbuttons2});
    connect(ui->Command1, &xpcmdbutton::Click, this, &LendingWindow::LendBook);
}

LendingWindow::~LendingWindow() = default;

void LendingWindow::LendBook()
{
    // The checks and the new loan are one write transaction: a second desk
    // lending at the same moment waits, then finds this loan, so no book is
    // lent twice and no staff member gets a fifth loan.
    const QString refusal = writeUnlessRefused(
        Database::DbConnection, [this] { return loanRefusal(); }, [this] { addLoan(); });
    if (refusal.isEmpty())
        ShowMessage(MessageIcon::info, QStringLiteral("借阅成功！"));
    else
        ShowMessage(MessageIcon::notice, refusal);
}

QString LendingWindow::loanRefusal()
{
    if (const QString refusal = staffAndBookRefusal(); !refusal.isEmpty())
        return refusal;

    m_lookup->close();
    m_lookup = Database::MakeLookup(
        Database::KeyLookup(QStringLiteral("select * from record where [图书编码]=?"), bookText()));
    if (m_lookup->recordCount() > 0)
        return QStringLiteral("此图书已经被借阅！");

    m_current->close();
    const int held = loansHeld();
    if (held >= MaxLoansPerStaff) {
        showCount(held);
        return QStringLiteral("借阅图书已超限（>4）!");
    }
    showCount(held + 1);
    return {};
}

void LendingWindow::addLoan()
{
    // The row keeps both texts as typed: the checks above matched them untrimmed.
    // The loan table is opened for adding only; reading every stored loan to
    // append one would make each loan cost a full pass over the table.
    m_current->close();
    m_current->open(QStringLiteral("select * from record where 0"), Database::DbConnection);
    m_current->addNew();
    m_current->setField(QStringLiteral("工号"), staffText());
    m_current->setField(QStringLiteral("图书编码"), bookText());
    m_current->setField(QStringLiteral("借阅时间"), QDate::currentDate().toString(Qt::ISODate));
    m_current->update();
}

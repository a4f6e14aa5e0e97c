/*
 * Checks a login against user_table. load opens that table and keeps the recordset it leaves as
 * CurrentRecordset. CheckLogin reopens that same recordset on the trimmed account name and
 * compares the stored name. It then verifies the password against the stored hash. On success it
 * records the rights program-wide and applies them. Logging off or closing quits the program.
 */
#include "desk/LoginWindow.h"

#include "data/Blanks.h"
#include "data/Convert.h"
#include "data/Database.h"
#include "data/PasswordHash.h"
#include "desk/MessageWindow.h"
#include "desk/RightsGate.h"
#include "platform/Program.h"
#include "ui_LoginWindow.h"

LoginWindow::LoginWindow()
    : ui(std::make_unique<Ui::LoginWindow>())
{
    ui->setupUi(this);
    makeBorderless();
    setFixedSize(size());
    connect(ui->xpcmdbutton1, &xpcmdbutton::Click, this, &LoginWindow::CheckLogin);
    connect(ui->xpcmdbutton2, &xpcmdbutton::Click, this, &LoginWindow::closeWindow);
    connect(ui->xptopbuttons1, &xptopbuttons::Click, this, &LoginWindow::closeWindow);
    connect(ui->xptopbuttons2, &xptopbuttons::Click, this, &DeskWindow::minimise);
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::load()
{
    // m_recordset points at the recordset OpenTable made current, so CheckLogin's reopen changes
    // what CurrentRecordset shows too.
    Database::OpenTable(QStringLiteral("user_table"));
    m_recordset = Database::CurrentRecordset;
    ui->xpcmdbutton1->setCaption(QStringLiteral("登陆"));
    ui->xpcmdbutton2->setCaption(QStringLiteral("注销"));
}

void LoginWindow::closeWindow()
{
    Program::current().quit(0);
}

QString LoginWindow::nameText() const
{
    return ui->Text1->text();
}

void LoginWindow::CheckLogin()
{
    // The name is trimmed before the empty check, so a name of blanks gets the prompt.
    const QString name = trimBlanks(ui->Text1->text());
    if (name.isEmpty()) {
        ShowMessage(MessageIcon::notice, QStringLiteral("请输入用户登录账号!"));
        return;
    }
    m_recordset->close();
    // The name goes in as a parameter, never into the SQL text.
    m_recordset->open(QStringLiteral("select * from user_table where [登录名]=?"), Database::DbConnection, {name});
    if (m_recordset->recordCount() == 0) {
        ShowMessage(MessageIcon::error, QStringLiteral("用户名不存在！"));
        return;
    }
    const QString stored = trimBlanks(m_recordset->field(QStringLiteral("登录名")).toString());
    // Both sides are trimmed and lower-cased, so "Admin" matches a stored " admin". A mismatch
    // returns with no message.
    if (stored.toLower() != name.toLower())
        return;
    // Passwords are stored as hashes of the trimmed text; letter case counts.
    if (PasswordHash::verify(ui->Text2->text(), m_recordset->field(QStringLiteral("密码")).toString())) {
        // The rights stay in Database::UserRights for other windows; MainWindow refuses the staff
        // tab when they equal 1.
        Database::UserRights = toInt16(m_recordset->field(QStringLiteral("权限")));
        ApplyRights(Database::UserRights);
        return;
    }
    ShowMessage(MessageIcon::error, QStringLiteral("密码错误，请重新输入！"));
}

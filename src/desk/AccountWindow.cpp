#include "desk/AccountWindow.h"

#include "data/Blanks.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Keys.h"
#include "data/PasswordHash.h"
#include "data/Transaction.h"
#include "desk/MessageWindow.h"
#include "platform/Dialogs.h"
#include "ui_AccountWindow.h"

#include <QSignalBlocker>

namespace {

const QString kTable = QStringLiteral("user_table");
// One account exactly: the row an entry of the list stands for, still under
// the name the entry shows. Names alone can differ only in blanks, or repeat.
const QString kListedAccount = QStringLiteral("select * from user_table where _rowid_=? and [登录名]=?");
// Each entry of the list keeps the rowid of its account's row.
constexpr int kRowIdRole = Qt::UserRole;
const QString kName = QStringLiteral("登录名");
const QString kPassword = QStringLiteral("密码");
const QString kLevel = QStringLiteral("权限");
const QString kTitle = QStringLiteral("提示！");

// A rights level is one of the single digits 1 to 4, blanks around it aside.
std::optional<int> rightsLevel(const QString& text)
{
    const QString level = trimBlanks(text);
    if (level.size() == 1 && level.at(0) >= QLatin1Char('1') && level.at(0) <= QLatin1Char('4'))
        return level.at(0).unicode() - '0';
    return std::nullopt;
}

QString nameTakenMessage(const QString& name)
{
    return QStringLiteral("用户账号") + name + QStringLiteral("已存在!");
}

bool confirmed(QWidget* parent, const QString& question)
{
    return Dialogs::current().ask(parent, question, kTitle, Dialogs::Buttons::OkCancel, Dialogs::Icon::Information)
        == Dialogs::Answer::Ok;
}

} // namespace

AccountWindow::AccountWindow()
    : ui(std::make_unique<Ui::AccountWindow>())
{
    ui->setupUi(this);
    makeBorderless();
    setFixedSize(size());
    // A selection is what the user picks, by mouse or keys; the list taking
    // the focus makes its first entry current without selecting it.
    connect(ui->List1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> picked = ui->List1->selectedItems();
        if (!picked.isEmpty())
            select(ui->List1->row(picked.first()));
    });
    // Any edit of the password box replaces the mask with a new password.
    connect(ui->Text2, &QLineEdit::textEdited, this, [this] { m_maskedHash.reset(); });
    connect(ui->Command1, &xpcmdbutton::Click, this, &AccountWindow::addAccount);
    connect(ui->Command2, &xpcmdbutton::Click, this, &AccountWindow::changeAccount);
    connect(ui->Command3, &xpcmdbutton::Click, this, &AccountWindow::deleteAccount);
    connect(ui->Command4, &xpcmdbutton::Click, this, &DeskWindow::unload);
    connect(ui->xptopbuttons1, &xptopbuttons::Click, this, &DeskWindow::unload);
    connect(ui->xptopbuttons2, &xptopbuttons::Click, this, &DeskWindow::minimise);
}

AccountWindow::~AccountWindow() = default;

QString AccountWindow::passwordMask()
{
    return QStringLiteral("********");
}

void AccountWindow::load()
{
    m_selIndex = -1;
    Database::OpenTable(QStringLiteral("user_table"));
    m_recordset = Database::CurrentRecordset;
    for (int n = m_recordset->recordCount(); n > 0; --n) {
        appendEntry(m_recordset->field(kName).toString(), m_recordset->rowId());
        m_recordset->moveNext();
    }
}

void AccountWindow::appendEntry(const QString& name, qint64 rowId)
{
    const QSignalBlocker quiet(ui->List1);
    auto* entry = new QListWidgetItem(name);
    entry->setData(kRowIdRole, rowId);
    ui->List1->addItem(entry);
}

void AccountWindow::select(int row)
{
    m_selIndex = row;
    const QListWidgetItem* entry = ui->List1->item(row);
    m_recordset = Database::MakeCurrent(Database::Query(kListedAccount, {entry->data(kRowIdRole), entry->text()}));
    m_selection = m_recordset;
    if (!m_recordset->hasCurrentRow()) {
        // Another desk has deleted or renamed the account since the list was read.
        clearBoxes();
        return;
    }
    ui->Text1->setText(m_recordset->field(kName).toString());
    showPasswordMask(m_recordset->field(kPassword).toString());
    ui->Text3->setText(m_recordset->field(kLevel).toString());
}

void AccountWindow::showPasswordMask(const QString& storedHash)
{
    ui->Text2->setText(passwordMask());
    m_maskedHash = storedHash;
}

void AccountWindow::clearBoxes()
{
    ui->Text1->clear();
    ui->Text2->clear();
    ui->Text3->clear();
    m_maskedHash.reset();
}

QString AccountWindow::passwordHashToStore() const
{
    // The untouched mask stands for the shown account's own password.
    if (m_maskedHash)
        return *m_maskedHash;
    return PasswordHash::hash(ui->Text2->text());
}

void AccountWindow::selectNoEntry()
{
    const QSignalBlocker quiet(ui->List1);
    ui->List1->setCurrentRow(-1);
    ui->List1->clearSelection();
}

bool AccountWindow::nameTaken(const QString& name)
{
    // A fresh recordset each time, so that the rows a selection read survive
    // an add's duplicate check.
    m_recordset = Database::MakeCurrent(Keys::holders(Database::DbConnection, kTable, kName, name));
    return m_recordset->recordCount() > 0;
}

void AccountWindow::reportNameTaken(const QString& name)
{
    Dialogs::current().ask(this, nameTakenMessage(name), kTitle, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

void AccountWindow::addAccount()
{
    const QString name = trimBlanks(ui->Text1->text());
    if (name.isEmpty()) {
        ShowMessage(MessageIcon::notice, QStringLiteral("用户名不能为空！"));
        ui->Text1->setFocus();
        return;
    }
    if (nameTaken(name)) {
        reportNameTaken(name);
        return;
    }
    const std::optional<int> level = levelTyped();
    if (!level)
        return;
    if (!confirmed(this, QStringLiteral("增加用户吗？")))
        return;
    if (!addUnlessTaken(name, passwordHashToStore(), *level)) {
        reportNameTaken(name);
        return;
    }

    clearBoxes();
    appendEntry(m_recordset->field(kName).toString(), m_recordset->rowId());
    ui->Command3->setEnabled(true);
}

bool AccountWindow::addUnlessTaken(const QString& name, const QString& passwordHash, int level)
{
    // The question may have waited for a long time: the name is checked
    // again under the file's write lock, held until the account is written,
    // so two desks adding one name at once cannot both succeed.
    const QString refusal = writeUnlessRefused(
        Database::DbConnection, [&] { return nameTaken(name) ? nameTakenMessage(name) : QString(); },
        [&] {
            m_recordset->addNew();
            m_recordset->setField(kName, name);
            m_recordset->setField(kPassword, passwordHash);
            m_recordset->setField(kLevel, level);
            m_recordset->update();
        });
    return refusal.isEmpty();
}

void AccountWindow::requireSelectedAccount() const
{
    // The selection read the account by its row and its name as listed;
    // finding none, another desk has renamed or deleted it since the list
    // was read.
    if (!m_selection || !m_selection->hasCurrentRow())
        throw changedByAnotherUser(kTable);
}

std::optional<int> AccountWindow::levelTyped()
{
    const std::optional<int> level = rightsLevel(ui->Text3->text());
    if (!level)
        ShowMessage(MessageIcon::notice, QStringLiteral("用户权限级别必须是1--4之间的整数！"));
    return level;
}

void AccountWindow::changeAccount()
{
    const QString name = trimBlanks(ui->Text1->text());
    if (name.isEmpty()) {
        ShowMessage(MessageIcon::notice, QStringLiteral("你没有选择要编辑的信息！"));
        ui->Text1->setFocus();
        return;
    }
    if (m_selIndex < 0)
        return;

    // The account the picked entry stands for, as the selection read it: one
    // write of the row, which goes through only while the row still holds
    // what was read; otherwise nothing is written and the failure says so.
    requireSelectedAccount();
    // A level the login cannot use would lock the account out for good.
    const std::optional<int> level = levelTyped();
    if (!level)
        return;
    const std::optional<QString> newHash =
        m_maskedHash ? std::nullopt : std::optional<QString>(PasswordHash::hash(ui->Text2->text()));
    const qint64 rowId = ui->List1->item(m_selIndex)->data(kRowIdRole).toLongLong();
    if (!changeUnlessTaken(name, newHash, *level, rowId)) {
        reportNameTaken(name);
        return;
    }

    appendEntry(name, rowId);
    {
        const QSignalBlocker quiet(ui->List1);
        delete ui->List1->takeItem(m_selIndex);
    }
    selectNoEntry();
    clearBoxes();
    m_selIndex = -1;
}

bool AccountWindow::changeUnlessTaken(const QString& name, const std::optional<QString>& passwordHash, int level,
                                      qint64 rowId)
{
    // Two accounts under one name would leave one of them unable to log in.
    // The account may keep its own name in other letter case or blanks.
    const ConnectionPtr connection = m_selection->connection();
    const QString refusal = writeUnlessRefused(
        connection,
        [&] {
            const bool taken = Keys::holders(connection, kTable, kName, name, rowId)->recordCount() > 0;
            return taken ? nameTakenMessage(name) : QString();
        },
        [&] {
            if (passwordHash)
                m_selection->setField(kPassword, *passwordHash);
            m_selection->setField(kLevel, level);
            m_selection->setField(kName, name);
            try {
                m_selection->update();
            } catch (...) {
                // A write that fails leaves the selection as it was read.
                m_selection->cancelUpdate();
                throw;
            }
        });
    return refusal.isEmpty();
}

void AccountWindow::deleteAccount()
{
    if (m_selIndex < 0) {
        ShowMessage(MessageIcon::notice, QStringLiteral("请挑选要删除的项！"));
        return;
    }
    // Nothing to delete: an add stopped after its duplicate check found no
    // account.
    if (m_recordset != m_selection && m_recordset->eof()) {
        ui->Command2->setEnabled(false);
        ui->Command3->setEnabled(false);
        return;
    }
    requireSelectedAccount();
    if (!confirmed(this, QStringLiteral("确实要删除此用户吗？")))
        return;

    // Removes the row only while it still holds what the selection read.
    m_selection->deleteCurrent();
    {
        const QSignalBlocker quiet(ui->List1);
        delete ui->List1->takeItem(m_selIndex);
    }
    selectNoEntry();
    clearBoxes();
    m_selIndex = -1;
}

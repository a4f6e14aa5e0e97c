#include "desk/RecordWindow.h"

#include "controls/xpcmdbutton.h"
#include "data/Blanks.h"
#include "data/Database.h"
#include "data/Transaction.h"
#include "desk/FieldBinding.h"
#include "desk/MessageWindow.h"
#include "desk/RowNavigation.h"
#include "platform/Dialogs.h"

#include <QLineEdit>

namespace RecordTables {

const RecordTable book{
    QStringLiteral("select * from book"),
    {QStringLiteral("图书编码"), QStringLiteral("图书名称"), QStringLiteral("作者"), QStringLiteral("出版社"),
     QStringLiteral("入库时间")},
    QStringLiteral("select * from book where [图书编码] in (?, ?) and _rowid_ is not ?"),
    QStringLiteral("图书编号不能为空!"),
    QStringLiteral("此书号已经存在!"),
    {QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4"), QStringLiteral("cmdmodify")},
    true,
};

const RecordTable staff{
    QStringLiteral("select * from worker"),
    {QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("电话"),
     QStringLiteral("住址")},
    QStringLiteral("select * from worker where [工号] in (?, ?) and _rowid_ is not ?"),
    QStringLiteral("职工编号不能为空!"),
    QStringLiteral("此职工编号已经存在!"),
    {QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4")},
    false,
};

} // namespace RecordTables

namespace {
// The add's stage lives in Command1's caption alone.
const QString kAddCaption = QStringLiteral("添加记录");
const QString kConfirmCaption = QStringLiteral("确   定");
} // namespace

RecordWindow::RecordWindow(const RecordTable& table)
    : m_table(table)
{
}

RecordWindow::~RecordWindow()
{
    // Closing saves nothing: an unfinished add or an unsaved edit is dropped,
    // so that no later move of a recordset still held elsewhere writes it.
    if (m_recordset && m_recordset->isOpen() && m_recordset->editMode() != Recordset::EditNone)
        m_recordset->cancelUpdate();
}

void RecordWindow::connectButtons()
{
    connect(button(QStringLiteral("Command1")), &xpcmdbutton::Click, this, &RecordWindow::addRecord);
    connect(button(QStringLiteral("Command2")), &xpcmdbutton::Click, this, &RecordWindow::deleteRecord);
    connect(button(QStringLiteral("Command3")), &xpcmdbutton::Click, this, &RecordWindow::previousRecord);
    connect(button(QStringLiteral("Command4")), &xpcmdbutton::Click, this, &RecordWindow::nextRecord);
    if (m_table.savesEdits)
        connect(button(QStringLiteral("cmdmodify")), &xpcmdbutton::Click, this, &RecordWindow::saveEdit);
}

void RecordWindow::chainTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

void RecordWindow::load()
{
    m_recordset = std::make_shared<Recordset>();
    Database::CurrentRecordset = m_recordset;
    Database::OpenConnection();
    m_recordset->open(m_table.loadQuery, Database::DbConnection);
    for (int n = 1; n <= 5; ++n)
        FieldBinding::bind(box(n), m_recordset, m_table.fields[size_t(n - 1)]);
}

void RecordWindow::addRecord()
{
    if (button(QStringLiteral("Command1"))->Caption() == kAddCaption)
        startAdd();
    else
        confirmAdd();
}

void RecordWindow::startAdd()
{
    button(QStringLiteral("Command1"))->setCaption(kConfirmCaption);
    for (const QString& name : m_table.disabledDuringAdd)
        button(name)->setEnabled(false);
    // Saves a pending change of the row being left before the new row starts.
    m_recordset->addNew();
}

bool RecordWindow::keyRefused(std::optional<qint64> editedRow)
{
    // The key as typed: a key of blanks is not empty. Another row holding it
    // as typed or trimmed refuses it, so that no two rows end up with keys
    // that differ in edge blanks alone.
    const QString key = box(1)->text();
    if (key.isEmpty()) {
        ShowMessage(MessageIcon::notice, m_table.emptyKeyMessage);
        return true;
    }
    const QVariant leftOut = editedRow ? QVariant(*editedRow) : QVariant();
    const RecordsetPtr holders = Database::Query(m_table.keyHoldersQuery, {key, trimBlanks(key), leftOut});
    if (!editedRow)
        Database::LookupRecordset = holders;
    if (holders->recordCount() > 0) {
        ShowMessage(MessageIcon::notice, m_table.duplicateKeyMessage);
        return true;
    }
    return false;
}

bool RecordWindow::checkAndSave(std::optional<qint64> editedRow)
{
    // Another desk checking and writing the same key at the same moment
    // waits for this transaction and then finds the key taken.
    Transaction transaction(m_recordset->connection());
    if (keyRefused(editedRow)) {
        m_recordset->cancelUpdate();
        return false;
    }
    m_recordset->update();
    transaction.commit();
    return true;
}

void RecordWindow::confirmAdd()
{
    checkAndSave(std::nullopt);
    endAdd();
}

void RecordWindow::endAdd()
{
    for (const QString& name : m_table.disabledDuringAdd)
        button(name)->setEnabled(true);
    button(QStringLiteral("Command1"))->setCaption(kAddCaption);
}

void RecordWindow::deleteRecord()
{
    // Before the first row, after the last or in an empty table there is
    // nothing to delete, so there is nothing to ask either.
    if (m_recordset->editMode() == Recordset::EditAdd || !m_recordset->hasCurrentRow())
        return;
    const auto answer = Dialogs::current().ask(this, QStringLiteral("确定要删除此记录吗？"), QStringLiteral("提示"),
                                               Dialogs::Buttons::YesNo, Dialogs::Icon::None);
    if (answer != Dialogs::Answer::Yes)
        return;
    m_recordset->deleteCurrent();
    m_recordset->requery();
}

void RecordWindow::previousRecord()
{
    stepBack(*m_recordset, QStringLiteral("已经到达记录顶端!"));
}

void RecordWindow::nextRecord()
{
    stepOn(*m_recordset, QStringLiteral("已经到达记录底端! "));
}

void RecordWindow::saveEdit()
{
    // Without a stored current row there is nothing to save.
    if (!m_table.savesEdits || m_recordset->editMode() == Recordset::EditAdd || !m_recordset->hasCurrentRow())
        return;
    // Only another row holding the code refuses: the edited row itself keeps it.
    if (checkAndSave(m_recordset->rowId()))
        ShowMessage(MessageIcon::info, QStringLiteral("修改成功!"));
}

xpcmdbutton* RecordWindow::button(const QString& name) const
{
    return findChild<xpcmdbutton*>(name);
}

QLineEdit* RecordWindow::box(int number) const
{
    return findChild<QLineEdit*>(QStringLiteral("Text%1").arg(number));
}

#include "desk/RecordWindow.h"

#include "controls/xpcmdbutton.h"
#include "data/Blanks.h"
#include "data/Database.h"
#include "data/Keys.h"
#include "data/Transaction.h"
#include "desk/FieldBinding.h"
#include "desk/MessageWindow.h"
#include "desk/RowNavigation.h"
#include "platform/Dialogs.h"

#include <QLineEdit>

QString RecordTable::loadQuery() const
{
    return QStringLiteral("select * from ") + table;
}

QString RecordTable::loansQuery() const
{
    return QStringLiteral("select * from record where [%1]=? and [%1] is not ?").arg(keyField());
}

namespace RecordTables {

const RecordTable book{
    .table = QStringLiteral("book"),
    .fields = {QStringLiteral("图书编码"), QStringLiteral("图书名称"), QStringLiteral("作者"), QStringLiteral("出版社"),
               QStringLiteral("入库时间")},
    .emptyKeyMessage = QStringLiteral("图书编号不能为空!"),
    .duplicateKeyMessage = QStringLiteral("此书号已经存在!"),
    .deleteOnLoanMessage = QStringLiteral("此图书已借出，不能删除!"),
    .newKeyOnLoanMessage = QStringLiteral("此图书已借出，不能修改书号!"),
    .disabledDuringAdd = {QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4"),
                          QStringLiteral("cmdmodify")},
    .savesEdits = true,
};

const RecordTable staff{
    .table = QStringLiteral("worker"),
    .fields = {QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("电话"),
               QStringLiteral("住址")},
    .emptyKeyMessage = QStringLiteral("职工编号不能为空!"),
    .duplicateKeyMessage = QStringLiteral("此职工编号已经存在!"),
    .deleteOnLoanMessage = QStringLiteral("此职工还有未还的图书，不能删除!"),
    .newKeyOnLoanMessage = QStringLiteral("此职工还有未还的图书，不能修改工号!"),
    .disabledDuringAdd = {QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4")},
    .savesEdits = false,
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
    m_recordset = Database::MakeCurrent(std::make_shared<Recordset>());
    Database::OpenConnection();
    m_recordset->open(m_table.loadQuery(), Database::DbConnection);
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
    // The new row starts only once the row being left is saved.
    if (!savePendingEdit())
        return;
    button(QStringLiteral("Command1"))->setCaption(kConfirmCaption);
    for (const QString& name : m_table.disabledDuringAdd)
        button(name)->setEnabled(false);
    m_recordset->addNew();
}

bool RecordWindow::loansWouldBeStranded(const QVariant& newKey)
{
    // On the window's own connection, inside its write transaction.
    const QVariantList keys = {m_recordset->originalValue(keyField()), newKey};
    return Database::Query(m_recordset->connection(), m_table.loansQuery(), keys)->recordCount() > 0;
}

QString RecordWindow::keyToStore(std::optional<qint64> editedRow) const
{
    const QString typed = m_recordset->field(keyField()).toString();
    // An older row may keep edge blanks in its key, and its loans name it so:
    // a save of its other fields leaves the key alone.
    if (editedRow && typed == m_recordset->originalValue(keyField()).toString())
        return typed;
    return trimBlanks(typed);
}

QString RecordWindow::writeRefusal(const QString& key, std::optional<qint64> editedRow)
{
    // A key of blanks is as empty as no key at all.
    if (trimBlanks(key).isEmpty())
        return m_table.emptyKeyMessage;
    // Loans name their book and their staff member by key: a new key would
    // leave them pointing at nothing, never to be returned.
    if (editedRow && loansWouldBeStranded(key))
        return m_table.newKeyOnLoanMessage;
    const QVariant leftOut = editedRow ? QVariant(*editedRow) : QVariant();
    const RecordsetPtr holders = Keys::holders(m_recordset->connection(), m_table.table, keyField(), key, leftOut);
    if (!editedRow)
        Database::LookupRecordset = holders;
    if (holders->recordCount() > 0)
        return m_table.duplicateKeyMessage;
    return {};
}

bool RecordWindow::save(std::optional<qint64> editedRow)
{
    const QString key = keyToStore(editedRow);
    // Another desk checking and writing the same key, or lending this book,
    // waits for this transaction and then sees what it wrote.
    const QString refusal = writeUnlessRefused(
        m_recordset->connection(),
        [&] {
            // A row another desk has changed or deleted is never written,
            // also when nothing was edited.
            if (editedRow)
                m_recordset->verifyUnchanged();
            return writeRefusal(key, editedRow);
        },
        [&] {
            // The boxes then show the key as the file holds it.
            if (m_recordset->field(keyField()).toString() != key)
                m_recordset->setField(keyField(), key);
            m_recordset->update();
        });
    if (refusal.isEmpty())
        return true;
    ShowMessage(MessageIcon::notice, refusal);
    m_recordset->cancelUpdate();
    return false;
}

bool RecordWindow::savePendingEdit()
{
    if (m_recordset->editMode() != Recordset::EditInProgress)
        return true;
    return save(m_recordset->rowId());
}

void RecordWindow::confirmAdd()
{
    save(std::nullopt);
    endAdd();
}

void RecordWindow::endAdd()
{
    for (const QString& name : m_table.disabledDuringAdd)
        button(name)->setEnabled(true);
    button(QStringLiteral("Command1"))->setCaption(kAddCaption);
}

QString RecordWindow::deleteRefusal()
{
    return loansWouldBeStranded(QVariant()) ? m_table.deleteOnLoanMessage : QString();
}

void RecordWindow::deleteRecord()
{
    // Before the first row, after the last or in an empty table there is
    // nothing to delete, so there is nothing to ask either.
    if (m_recordset->editMode() == Recordset::EditAdd || !m_recordset->hasCurrentRow())
        return;
    // Nor is there a question when the row may not go; the rule is checked
    // again under the write lock, since the question may wait for long.
    if (const QString refusal = deleteRefusal(); !refusal.isEmpty()) {
        ShowMessage(MessageIcon::notice, refusal);
        return;
    }
    const auto answer = Dialogs::current().ask(this, QStringLiteral("确定要删除此记录吗？"), QStringLiteral("提示"),
                                               Dialogs::Buttons::YesNo, Dialogs::Icon::None);
    if (answer != Dialogs::Answer::Yes)
        return;
    const QString refusal = writeUnlessRefused(
        m_recordset->connection(), [this] { return deleteRefusal(); }, [this] { m_recordset->deleteCurrent(); });
    if (!refusal.isEmpty()) {
        ShowMessage(MessageIcon::notice, refusal);
        return;
    }
    m_recordset->requery();
}

void RecordWindow::previousRecord()
{
    if (savePendingEdit())
        stepBack(*m_recordset, QStringLiteral("已经到达记录顶端!"));
}

void RecordWindow::nextRecord()
{
    if (savePendingEdit())
        stepOn(*m_recordset, QStringLiteral("已经到达记录底端! "));
}

void RecordWindow::saveEdit()
{
    // Without a stored current row there is nothing to save.
    if (!m_table.savesEdits || m_recordset->editMode() == Recordset::EditAdd || !m_recordset->hasCurrentRow())
        return;
    if (save(m_recordset->rowId()))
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

/*
 * Keeps a line edit and one recordset field in step: every move or reset copies the current row's
 * field into the box, and each user edit is written back to that row.
 */
#include "desk/FieldBinding.h"

#include <QLineEdit>

FieldBinding* FieldBinding::bind(QLineEdit* box, const RecordsetPtr& recordset, const QString& field)
{
    return new FieldBinding(box, recordset, field);
}

// Parented to the box, so it is deleted along with the box.
FieldBinding::FieldBinding(QLineEdit* box, RecordsetPtr recordset, QString field)
    : QObject(box)
    , m_box(box)
    , m_recordset(std::move(recordset))
    , m_field(std::move(field))
{
    // textEdited comes from the user only, so showing a row never writes it back.
    connect(m_box, &QLineEdit::textEdited, this, &FieldBinding::edited);
    connect(m_recordset.get(), &Recordset::currentChanged, this, &FieldBinding::show);
    connect(m_recordset.get(), &Recordset::rowsReset, this, &FieldBinding::show);
    show();
}

void FieldBinding::show()
{
    const bool onRow = m_recordset->isOpen() && m_recordset->hasCurrentRow();
    m_box->setReadOnly(!onRow);
    const QString text = onRow ? m_recordset->field(m_field).toString() : QString();
    // Unchanged text is left alone, so the cursor and selection in the box stay where they are.
    if (m_box->text() != text)
        m_box->setText(text);
}

void FieldBinding::edited(const QString& text)
{
    if (m_recordset->isOpen() && m_recordset->hasCurrentRow())
        m_recordset->setField(m_field, text);
}

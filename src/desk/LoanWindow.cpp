/*
 * Base for the lending and returns windows. attach keeps the controls and wires the shared
 * buttons. load opens the worker and book tables into fresh recordsets registered through
 * Database::MakeCurrent and MakeLookup. The check helpers then replace m_current and m_lookup with
 * key lookups on the typed staff number and book code.
 */
#include "desk/LoanWindow.h"

#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "data/Database.h"

#include <QLabel>
#include <QLineEdit>

// Must run before staffText, bookText or showCount, since m_controls starts with null pointers.
void LoanWindow::attach(const Controls& controls)
{
    m_controls = controls;
    makeBorderless();
    setFixedSize(size());

    // The layout format keeps whole point sizes only.
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setPointSizeF(8.25);
    controls.actButton->setFont(buttonFont);
    controls.exitButton->setFont(buttonFont);

    connect(controls.exitButton, &xpcmdbutton::Click, this, &DeskWindow::unload);
    connect(controls.closeButton, &xptopbuttons::Click, this, &DeskWindow::unload);
    connect(controls.minimiseButton, &xptopbuttons::Click, this, &DeskWindow::minimise);
}

void LoanWindow::load()
{
    m_current = Database::MakeCurrent(std::make_shared<Recordset>());
    m_lookup = Database::MakeLookup(std::make_shared<Recordset>());
    Database::OpenConnection();
    m_current->open(QStringLiteral("select * from worker"), Database::DbConnection);
    m_lookup->open(QStringLiteral("select * from book"), Database::DbConnection);
}

QString LoanWindow::countText(int count)
{
    // For example, 3 gives " 3".
    return QLatin1Char(' ') + QString::number(count);
}

QString LoanWindow::staffText() const
{
    return m_controls.staffBox->text();
}

QString LoanWindow::bookText() const
{
    return m_controls.bookBox->text();
}

void LoanWindow::showCount(int count)
{
    m_controls.countLabel->setText(countText(count));
}

QString LoanWindow::staffAndBookRefusal()
{
    m_current = Database::MakeCurrent(
        Database::KeyLookup(QStringLiteral("select * from worker where [工号]=?"), staffText()));
    // A missing staff member returns before the book lookup, so m_lookup still holds whatever it
    // held before.
    if (m_current->recordCount() <= 0)
        return QStringLiteral("没有此工号!");
    m_lookup = Database::MakeLookup(
        Database::KeyLookup(QStringLiteral("select * from book where [图书编码]=?"), bookText()));
    if (m_lookup->recordCount() == 0)
        return QStringLiteral("没有此图书编号!");
    return {};
}

int LoanWindow::loansHeld()
{
    // This replaces m_current, so the staff row that staffAndBookRefusal found is no longer in it.
    m_current = Database::MakeCurrent(
        Database::KeyLookup(QStringLiteral("select * from record where [工号]=?"), staffText()));
    return m_current->recordCount();
}


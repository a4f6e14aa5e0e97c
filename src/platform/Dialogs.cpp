/*
 * Serves the Dialogs seam with Qt's modal message box, translating the seam's icon, button set and
 * answer to and from QMessageBox.
 */
#include "platform/Dialogs.h"

#include <QMessageBox>

template <>
Dialogs& Seam<Dialogs>::real()
{
    // A function-local static gives the one real implementation, built on first use.
    static QtDialogs real;
    return real;
}

Dialogs::Answer QtDialogs::ask(QWidget* parent, const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Enter answers Yes and Escape answers No.
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    // exec blocks until the box closes and returns the standard button chosen.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // A close that names none of these buttons answers No in a yes/no box and Cancel otherwise.
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

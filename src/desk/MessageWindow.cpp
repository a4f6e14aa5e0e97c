/*
 * Shows the desk's messages in a borderless window. The constructor draws the three icons from the
 * style's standard message-box icons. report reveals the chosen icon and puts the text in a
 * read-only box. ShowMessage brings the window up through Forms and then reports, so any caller
 * can post a message.
 */
#include "desk/MessageWindow.h"

#include "desk/Forms.h"
#include "ui_MessageWindow.h"

#include <QStyle>

MessageWindow::MessageWindow()
    : ui(std::make_unique<Ui::MessageWindow>())
{
    ui->setupUi(this);
    makeBorderless();
    setFixedSize(size());
    ui->Text1->setReadOnly(true);
    // The info label's width sizes all three icons, so they come out the same size.
    const int side = ui->info->width();
    ui->info->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(side, side));
    ui->notice->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    ui->error->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(side, side));
    connect(ui->xptopbuttons1, &xptopbuttons::Click, this, &DeskWindow::unload);
}

MessageWindow::~MessageWindow() = default;

void MessageWindow::report(MessageIcon icon, const QString& text)
{
    // Only the chosen icon is shown and none is hidden, so two reports with different icons leave
    // both visible.
    switch (icon) {
    case MessageIcon::info:
        ui->info->setVisible(true);
        break;
    case MessageIcon::notice:
        ui->notice->setVisible(true);
        break;
    case MessageIcon::error:
        ui->error->setVisible(true);
        break;
    }
    ui->Text1->setText(text);
    // Returning the cursor to the start makes a long text show its beginning rather than its end.
    ui->Text1->setCursorPosition(0);
}

QString MessageWindow::text() const
{
    return ui->Text1->text();
}

bool MessageWindow::isIconVisible(MessageIcon icon) const
{
    switch (icon) {
    case MessageIcon::info:
        // isHidden reads the label's own flag, so the answer holds even while the window itself is
        // not on screen.
        return !ui->info->isHidden();
    case MessageIcon::notice:
        return !ui->notice->isHidden();
    case MessageIcon::error:
        return !ui->error->isHidden();
    }
    return false;
}

void ShowMessage(MessageIcon icon, const QString& text)
{
    // The window is shown first and then filled.
    MessageWindow& window = Forms::show<MessageWindow>();
    window.report(icon, text);
}

#include "desk/HelpWindow.h"

#include "ui_HelpWindow.h"

#include <QMouseEvent>

HelpWindow::HelpWindow()
    : ui(std::make_unique<Ui::HelpWindow>())
{
    ui->setupUi(this);
    makeBorderless();
    setFixedSize(size());
    move(348, 230);
    // Layout files hold whole point sizes; the text is set in 9.75 and the
    // frame's title in 10.5 points.
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6}) {
        QFont font = label->font();
        font.setPointSizeF(9.75);
        label->setFont(font);
    }
    QFont frameFont = ui->Frame1->font();
    frameFont.setPointSizeF(10.5);
    ui->Frame1->setFont(frameFont);
    // The level 5 label keeps the window's font, not the frame's.
    ui->Label7->setFont(font());

    ui->Label6->installEventFilter(this);
    connect(ui->xptopbuttons1, &xptopbuttons::Click, this, &DeskWindow::unload);
    connect(ui->xptopbuttons2, &xptopbuttons::Click, this, &DeskWindow::minimise);
}

HelpWindow::~HelpWindow() = default;

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the name label closes the window: the left button pressed
    // and released over it.
    if (watched == ui->Label6 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && ui->Label6->rect().contains(mouse->position().toPoint())) {
            unload();
            return true;
        }
    }
    return DeskWindow::eventFilter(watched, event);
}

/*
 * Gives every desk window its shared behaviour: the icon, borderless mode, minimising, unloading
 * through Forms, centring and dressing on the first show, and closes routed to closeWindow.
 */
#include "desk/DeskWindow.h"

#include "desk/DeskPictures.h"
#include "desk/Forms.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

DeskWindow::DeskWindow(QWidget* parent)
    : QWidget(parent)
{
    // Closing must never delete the window itself; Forms removes it from its registry and deletes
    // it on unload.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowIcon(deskIcon());
}

void DeskWindow::makeBorderless()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

void DeskWindow::unload()
{
    Forms::unload(this);
}

void DeskWindow::minimise()
{
    setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
}

void DeskWindow::showInFront()
{
    if (!m_placed) {
        // A window that loads appears in the middle of the screen, dressed.
        m_placed = true;
        dressPictures(this);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void DeskWindow::closeEvent(QCloseEvent* event)
{
    // The system close is refused and replaced by closeWindow, which a subclass may override; the
    // window then goes through unload.
    event->ignore();
    closeWindow();
}

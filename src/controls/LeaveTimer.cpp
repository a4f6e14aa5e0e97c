/*
 * Polls the pointer position every 10 ms after switchOn; the first tick that finds it outside
 * stops the timer, so each run emits left() once.
 */
#include "controls/LeaveTimer.h"

#include "controls/ControlInput.h"

#include <QWidget>

LeaveTimer::LeaveTimer(QWidget* control)
    : QTimer(control)
    , m_control(control)
{
    setObjectName(QStringLiteral("Timer1"));
    setInterval(10);
    connect(this, &QTimer::timeout, this, &LeaveTimer::tick);
}

void LeaveTimer::switchOn()
{
    if (!isActive())
        start();
}

void LeaveTimer::tick()
{
    const QPoint pointer = ControlInput::pointerIn(m_control);
    // For a 21-pixel-wide control, x = 21 is still inside, while x = 22 or -1 is outside.
    const bool outside = 0 > pointer.x() || 0 > pointer.y() || m_control->width() < pointer.x()
        || m_control->height() < pointer.y();
    if (!outside)
        return;
    stop();
    emit left();
}

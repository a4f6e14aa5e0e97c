#include "controls/ClickRule.h"

#include <QWidget>

ClickRule::ClickRule(const QWidget* control)
    : m_control(control)
{
}

void ClickRule::press(Qt::MouseButton button, bool secondOfDoubleClick)
{
    if (button == Qt::LeftButton)
        m_leftDown = !secondOfDoubleClick;
}

bool ClickRule::release(Qt::MouseButton button, QPointF at)
{
    if (button != Qt::LeftButton)
        return false;
    const bool pressed = m_leftDown;
    m_leftDown = false;
    // On one of the control's pixels: x = width is already past the last one.
    const bool onControl =
        at.x() >= 0 && at.y() >= 0 && at.x() < m_control->width() && at.y() < m_control->height();
    return pressed && onControl && m_control->isEnabled();
}

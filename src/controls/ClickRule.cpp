/*
 * Remembers whether a left press started a click, then turns the next left release into a click
 * only when it lands on the control and the control is enabled.
 */
#include "controls/ClickRule.h"

#include "controls/ControlInput.h"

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
    // Cleared on every left release, so the next click needs a fresh press.
    m_leftDown = false;
    return pressed && ControlInput::onPixels(m_control, at) && m_control->isEnabled();
}

#pragma once

#include <QPointF>
#include <Qt>

class QWidget;

// When the skinned buttons' pointer input makes a Click: a left press on the
// button and a left release on it. Presses and releases of other buttons in
// between change nothing, and the second press of a double-click starts no
// click, so a double-click clicks once.
class ClickRule
{
public:
    explicit ClickRule(const QWidget* control);

    void press(Qt::MouseButton button, bool secondOfDoubleClick);
    // at: where the button went up, in the control's pixels, whichever of its
    // parts got the release. True when this release completes a click.
    bool release(Qt::MouseButton button, QPointF at);

private:
    const QWidget* m_control;
    bool m_leftDown = false;
};

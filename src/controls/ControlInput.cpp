#include "controls/ControlInput.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

namespace ControlInput {

int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

bool onPixels(const QWidget* widget, QPointF at)
{
    return at.x() >= 0 && at.y() >= 0 && at.x() < widget->width() && at.y() < widget->height();
}

static PointerProbe& probe()
{
    static PointerProbe current;
    return current;
}

QPoint pointerIn(const QWidget* widget)
{
    if (probe())
        return probe()(widget);
    // Once the pointer has left the window with no button held, some
    // platforms no longer say where it is; it is outside the control then.
    if (!widget->window()->underMouse() && QGuiApplication::mouseButtons() == Qt::NoButton)
        return {-1, -1};
    return widget->mapFromGlobal(QCursor::pos());
}

void setPointerProbe(PointerProbe replacement)
{
    probe() = std::move(replacement);
}

} // namespace ControlInput

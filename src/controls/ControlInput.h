#pragma once

#include <QPoint>
#include <QPointF>
#include <QtGlobal>
#include <functional>

class QWidget;

// Pointer and keyboard values as the controls' events carry them:
// buttons 1 left, 2 right, 4 middle; shift 1, ctrl 2, alt 4.
namespace ControlInput {

int buttonCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);

// Whether a position in the widget's pixels falls on one of them: the column
// x = width is already past the last one.
bool onPixels(const QWidget* widget, QPointF at);

// Where the pointer is now, in the given widget's pixels. The leave timers
// ask this; tests replace it to put the pointer where they need it.
using PointerProbe = std::function<QPoint(const QWidget*)>;
QPoint pointerIn(const QWidget* widget);
void setPointerProbe(PointerProbe probe); // an empty probe restores the real one

} // namespace ControlInput

#pragma once

// Drives a skinned control through a written sequence of pointer steps and
// records the events it raises, each mouse event with the face shown at the
// moment it was raised.

#include "controls/ControlInput.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace PointerSteps {

// Where the leave timers find the pointer, in the control's own pixels.
inline QPoint& pointer()
{
    static QPoint at(5, 5);
    return at;
}

inline void installProbe()
{
    ControlInput::setPointerProbe([](const QWidget*) { return pointer(); });
}

inline Qt::MouseButtons buttonsNamed(const QString& name)
{
    if (name == QLatin1String("left"))
        return Qt::LeftButton;
    if (name == QLatin1String("right"))
        return Qt::RightButton;
    if (name == QLatin1String("both"))
        return Qt::LeftButton | Qt::RightButton;
    return Qt::NoButton;
}

inline void sendMouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

inline QTimer* leaveTimer(QWidget* control)
{
    return control->findChild<QTimer*>(QStringLiteral("Timer1"));
}

inline bool timerRunning(QWidget* control)
{
    QTimer* timer = leaveTimer(control);
    return timer && timer->isActive();
}

// How long a wait for the leave timer's tick may last: a thousand times its
// interval, which only a timer that never ticks reaches, however busy the
// machine.
constexpr int kTickLimitMs = 10000;

// Waits until the leave timer has ticked once after this call, so that the
// control has looked at the pointer where the caller put it. A stopped timer
// has no tick to come: then the wait lasts one tick of a stand-in timer of the
// same interval, the time in which a running one would have looked. False
// when the control has no leave timer or no tick came within the limit.
[[nodiscard]] inline bool awaitTick(QWidget* control)
{
    QTimer* timer = leaveTimer(control);
    if (!timer)
        return false;
    QTimer standIn;
    if (!timer->isActive()) {
        standIn.setSingleShot(true);
        standIn.setInterval(timer->interval());
        standIn.start();
        timer = &standIn;
    }
    QSignalSpy ticks(timer, &QTimer::timeout);
    return ticks.wait(kTickLimitMs);
}

// Steps: "move X Y none|left|right|both", "press X Y left|right",
// "release X Y left|right", "dblclick X Y left", "tick X Y" (the pointer is
// put at X, Y and the step waits for the leave timer's next tick, see
// awaitTick), "stream X Y left" (the pointer is put at X, Y and moves arrive
// there every 4 ms, as from a 125 Hz mouse, until the leave timer has
// ticked), "disable", "enable".
//
// X and Y are the control's pixels. Each event goes where Qt sends it: a
// press to the innermost widget under the pointer (the caption of a push
// button, say), and while a button is held every move and release to that
// same widget, in its own pixels.
//
// False, with the test failed, when a step goes wrong: the caller returns.
[[nodiscard]] inline bool run(QWidget* control, const QStringList& steps)
{
    QWidget* grabber = nullptr;
    Qt::MouseButtons held;
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QWidget* target = grabber;
        if (!target) {
            QWidget* child = control->childAt(at);
            target = child ? child : control;
        }
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            grabber = target;
            held |= button;
        } else if (type == QEvent::MouseButtonRelease) {
            held &= ~button;
            if (!held)
                grabber = nullptr;
        }
        const QPointF local = target->mapFrom(control, QPointF(at));
        QMouseEvent event(type, local, control->mapToGlobal(QPointF(at)), button,
                          type == QEvent::MouseMove ? buttons : held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    auto fail = [](const QString& step, const char* why) {
        QTest::qFail(qPrintable(step + QStringLiteral(": ") + QLatin1String(why)), __FILE__, __LINE__);
        return false;
    };

    for (const QString& step : steps) {
        const QStringList word = step.split(QLatin1Char(' '));
        const QString& verb = word.at(0);
        if (verb == QLatin1String("disable")) {
            control->setEnabled(false);
            continue;
        }
        if (verb == QLatin1String("enable")) {
            control->setEnabled(true);
            continue;
        }
        const QPoint at(word.at(1).toInt(), word.at(2).toInt());
        if (verb == QLatin1String("tick")) {
            pointer() = at;
            if (!awaitTick(control))
                return fail(step, "the leave timer did not tick");
            continue;
        }
        const Qt::MouseButtons named = buttonsNamed(word.at(3));
        const auto button = static_cast<Qt::MouseButton>(named.toInt());
        if (verb == QLatin1String("move")) {
            send(QEvent::MouseMove, at, Qt::NoButton, named);
        } else if (verb == QLatin1String("stream")) {
            QTimer* timer = leaveTimer(control);
            if (!timer)
                return fail(step, "the control has no leave timer");
            pointer() = at;
            QTimer mouse;
            mouse.setInterval(4);
            QObject::connect(&mouse, &QTimer::timeout, [&] { send(QEvent::MouseMove, at, Qt::NoButton, named); });
            // The moves end at the leave timer's tick, before any move due
            // in the same pass could start it again.
            QObject::connect(timer, &QTimer::timeout, &mouse, &QTimer::stop);
            send(QEvent::MouseMove, at, Qt::NoButton, named);
            mouse.start();
            if (!awaitTick(control))
                return fail(step, "the leave timer did not tick while moves came");
        } else if (verb == QLatin1String("press")) {
            send(QEvent::MouseButtonPress, at, button, named);
        } else if (verb == QLatin1String("dblclick")) {
            send(QEvent::MouseButtonDblClick, at, button, named);
        } else if (verb == QLatin1String("release")) {
            send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        } else {
            return fail(step, "unknown step");
        }
    }
    return true;
}

// Records "Click", "MouseOut" and "MouseDown B S X Y @face" and the like.
template <class Control>
void record(Control* control, QStringList* log, std::function<int()> face)
{
    auto mouse = [log, face](const char* name) {
        return [log, face, name](int button, int shift, float x, float y) {
            log->append(QStringLiteral("%1 %2 %3 %4 %5 @%6")
                            .arg(QLatin1String(name))
                            .arg(button)
                            .arg(shift)
                            .arg(x)
                            .arg(y)
                            .arg(face()));
        };
    };
    QObject::connect(control, &Control::Click, control, [log] { log->append(QStringLiteral("Click")); });
    QObject::connect(control, &Control::MouseOut, control, [log] { log->append(QStringLiteral("MouseOut")); });
    QObject::connect(control, &Control::MouseDown, control, mouse("MouseDown"));
    QObject::connect(control, &Control::MouseMove, control, mouse("MouseMove"));
    QObject::connect(control, &Control::MouseUp, control, mouse("MouseUp"));
}

} // namespace PointerSteps

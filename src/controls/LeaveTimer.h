#pragma once

#include <QTimer>

// The skinned buttons' pointer-leave test: while running, it looks every
// 10 ms whether the pointer is still over its control and, on the first tick
// that finds it outside, stops and emits left(). The column x = width and the
// row y = height, just past the last pixel, still count as inside.
class LeaveTimer : public QTimer
{
    Q_OBJECT

public:
    explicit LeaveTimer(QWidget* control);

    // What a pointer move does. A running test keeps the tick it has due:
    // restarting it at every move would put the leave off for as long as
    // moves come faster than 10 ms apart, as they do while a button is
    // dragged outside the control.
    void switchOn();

signals:
    void left();

private:
    void tick();

    QWidget* m_control;
};

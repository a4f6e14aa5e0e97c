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

signals:
    void left();

private:
    void tick();

    QWidget* m_control;
};

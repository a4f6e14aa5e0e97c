#include "controls/xptopbuttons.h"

#include <QMouseEvent>
#include <QPainter>

xptopbuttons::xptopbuttons(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(21, 21);
}

void xptopbuttons::setValue(int value)
{
    m_value = value;
    update();
}

void xptopbuttons::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_value == 0 ? QColor(208, 111, 79) : QColor(63, 112, 240));
    painter.setPen(QPen(Qt::white, 2));
    if (m_value == 0) {
        painter.drawLine(6, 6, 14, 14);
        painter.drawLine(14, 6, 6, 14);
    } else if (m_value == 2) {
        painter.drawLine(6, 14, 11, 14);
    }
}

void xptopbuttons::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        emit Click();
}

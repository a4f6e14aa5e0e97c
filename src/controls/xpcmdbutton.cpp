#include "controls/xpcmdbutton.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

xpcmdbutton::xpcmdbutton(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    m_label->setObjectName(QStringLiteral("lbl"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setTextFormat(Qt::PlainText);
    setCaption(objectName());
}

QString xpcmdbutton::Caption() const
{
    return m_label->property("caption").toString();
}

void xpcmdbutton::setCaption(const QString& caption)
{
    m_label->setProperty("caption", caption);
    QString shown = caption;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    m_label->setText(shown);
    m_label->adjustSize();
    centreCaption();
}

void xpcmdbutton::setState(int state)
{
    m_state = state;
    update();
}

void xpcmdbutton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), isEnabled() ? QColor(236, 235, 230) : QColor(245, 244, 234));
    painter.setPen(QColor(0, 60, 116));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void xpcmdbutton::resizeEvent(QResizeEvent*)
{
    centreCaption();
}

void xpcmdbutton::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        emit Click();
}

void xpcmdbutton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        m_label->setFont(font());
        m_label->adjustSize();
        centreCaption();
    } else if (event->type() == QEvent::EnabledChange) {
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText, isEnabled() ? QColor(0, 0, 0) : QColor(161, 161, 146));
        m_label->setPalette(palette);
        update();
    }
    QWidget::changeEvent(event);
}

void xpcmdbutton::centreCaption()
{
    m_label->move((width() - m_label->width()) / 2, (height() - m_label->height()) / 2);
}

/*
 * Stores the caption unchanged, paints it centred on one line in the label's own colour with "&"
 * mnemonics honoured, and resizes the label to the measured text whenever the text or the font
 * changes.
 */
#include "controls/CaptionLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

static constexpr int kTextFlags = Qt::TextShowMnemonic | Qt::TextSingleLine;

CaptionLabel::CaptionLabel(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
}

void CaptionLabel::setText(const QString& text)
{
    m_text = text;
    // Resizes on every setText so the width always follows the text; changeEvent does the same for
    // a font change.
    resize(sizeHint());
    update();
    emit textChanged();
}

void CaptionLabel::setTextColour(const QColor& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

QSize CaptionLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Measures with the same flags used for painting, so "&S" counts as the width of one S.
    return {metrics.size(kTextFlags, m_text).width(), metrics.height()};
}

QString CaptionLabel::shownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    // For example, "&Save" becomes "Save" and "A&&B" becomes "A&B".
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&x" shows x, "&&" shows "&"; a lone "&" at the end shows nothing.
        if (text.at(i) == QLatin1Char('&'))
            ++i;
        if (i < text.size())
            shown.append(text.at(i));
    }
    return shown;
}

void CaptionLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_colour);
    painter.drawText(rect(), Qt::AlignCenter | kTextFlags, m_text);
}

void CaptionLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
    QWidget::changeEvent(event);
}

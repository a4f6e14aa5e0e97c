#pragma once

#include <QString>
#include <QWidget>

// The push button's caption: a transparent label that sizes itself to its
// text and font. The text is kept exactly as given; "&S" is drawn as an
// underlined S and "&&" as one "&".
//
// The text colour is the label's own, not a palette role: under a window's
// style sheet, Qt's style-sheet style keeps the palette a control had when the
// window's flags were set and puts it back at the control's first polish, which
// would undo an Enabled set in between (a window loaded and switched over in
// one step, before it is first shown).
class CaptionLabel : public QWidget
{
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setTextColour(const QColor& colour);
    QColor textColour() const { return m_colour; }

    QSize sizeHint() const override;

    // The caption as shown: "&" markers removed.
    static QString shownText(const QString& text);

signals:
    void textChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    QColor m_colour{Qt::black};
};

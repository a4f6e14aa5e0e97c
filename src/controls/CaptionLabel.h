#pragma once

#include <QString>
#include <QWidget>

// The push button's caption: a transparent label that sizes itself to its
// text and font. The text is kept exactly as given; "&S" is drawn as an
// underlined S and "&&" as one "&".
class CaptionLabel : public QWidget
{
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setTextColour(const QColor& colour);
    QColor textColour() const;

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
};

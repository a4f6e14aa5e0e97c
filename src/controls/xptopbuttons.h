#pragma once

#include <QWidget>

// The caption-bar button of the borderless windows: close (Value 0),
// maximise (1), minimise (2) or restore (3). Always 21 x 21 pixels.
class xptopbuttons : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)

public:
    explicit xptopbuttons(QWidget* parent = nullptr);

    int Value() const { return m_value; }
    void setValue(int value);

    QSize sizeHint() const override { return {21, 21}; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_value = 0;
};

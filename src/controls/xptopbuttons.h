#pragma once

#include "controls/ClickRule.h"

#include <QWidget>

class PropertyBag;
class LeaveTimer;

// The caption-bar button of the borderless windows, always 21 x 21 pixels.
// Value chooses the glyph: 0 close, 1 maximise, 2 minimise, 3 restore; other
// values are kept and read back but change no glyph. The face is one cell of
// the glyph's strip: 0 normal, 1 pointer over, 2 pressed, 3 disabled.
//
// Mouse events carry Button (1 left, 2 right, 4 middle, or'ed while moving),
// Shift (1 shift, 2 ctrl, 4 alt) and X, Y in pixels.
class xptopbuttons : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)

public:
    explicit xptopbuttons(QWidget* parent = nullptr);

    int Value() const { return m_value; }
    void setValue(int value);

    // The strip in use, 0 to 3.
    int GlyphStrip() const { return m_glyphStrip; }

    QSize sizeHint() const override { return {21, 21}; }

    // Layout persistence: defaults of a new instance, reading and writing.
    void InitProperties();
    void ReadProperties(PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

signals:
    void Click();
    void MouseOut();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RefreshGlyph();
    void showCell(int cell);
    void applyEnabled();
    void press(QMouseEvent* event, bool secondOfDoubleClick);
    void pointerLeft();

    LeaveTimer* m_timer;
    int m_value = 0;
    int m_glyphStrip = 0;
    int m_cell = 0;
    ClickRule m_click;
};

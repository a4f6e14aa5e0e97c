#pragma once

#include "controls/ClickRule.h"

#include <QImage>
#include <QWidget>

class CaptionLabel;
class PropertyBag;
class LeaveTimer;

// The desk's picture push button: a face cut from a strip of five pictures,
// stretched over the button as a nine-slice, with the caption centred above
// it. The face follows the pointer (over, pressed) and a 10 ms timer notices
// when the pointer has left. Windows set Caption and Enabled and handle Click.
//
// Mouse events carry Button (1 left, 2 right, 4 middle, or'ed while moving),
// Shift (1 shift, 2 ctrl, 4 alt) and X, Y in pixels.
class xpcmdbutton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int State READ State WRITE setState)

public:
    explicit xpcmdbutton(QWidget* parent = nullptr);

    // Exactly the text last set, blanks and "&" included; "&S" shows an
    // underlined S that serves as the access key (Alt+S).
    QString Caption() const;
    void setCaption(const QString& caption);

    // The resting face: 0 normal, 1 highlighted; other values are kept and
    // read back but leave the face as it was.
    int State() const { return m_state; }
    void setState(int state);

    // Layout persistence: defaults of a new instance, reading and writing.
    void InitProperties();
    void ReadProperties(PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

signals:
    void Click();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void MouseOut();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void RefreshFace();
    void PaintFace(short cell);
    void resizeStep();
    // What every setting of Enabled does: face and caption colour.
    void applyEnabled();
    void pointerDown(QMouseEvent* event, bool secondOfDoubleClick);
    void pointerMove(int button, int shift, float x, float y);
    // onButton: where the release happened, in the button's pixels.
    void pointerUp(QMouseEvent* event, QPointF onButton);
    void pointerLeft();
    void updateAccessKey();

    CaptionLabel* m_label;
    LeaveTimer* m_timer;
    QImage m_face; // what was painted last; repaints come from here
    QSize m_steppedSize; // the size the caption was last centred for
    int m_state = 0;
    short m_faceCell = 0;
    bool m_captionSet = false;
    ClickRule m_click;
    int m_accessKey = 0;
};

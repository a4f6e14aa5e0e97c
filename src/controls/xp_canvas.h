#pragma once

#include <QWidget>
#include <functional>

// The light-yellow panel that every window holds. Dragging its top strip
// `pictop` moves the window (only while the window is in the normal state),
// a double-click there switches the window between normal and maximised.
// The bottom strip `picbottom` and the four corner grips `imgresize4` to
// `imgresize7` only show sizing cursors: nothing resizes the window.
// Controls that a window places in the panel stay the window's and are drawn
// above both strips.
class xp_canvas : public QWidget
{
    Q_OBJECT

public:
    explicit xp_canvas(QWidget* parent = nullptr);

    // Starts the platform's own move of a window with the pointer; false
    // where the platform offers none (a bare window manager, or none at
    // all), and the panel then moves the window itself until the release.
    // Tests replace it; an empty mover restores the platform's.
    using WindowMover = std::function<bool(QWidget* window)>;
    static void setWindowMover(WindowMover mover);

signals:
    // Declared for the windows' sake; the panel never raises these three.
    void Click();
    void DblClick();
    void Resize();
    // The surface's own key and mouse events, passed on unchanged.
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* addStrip(const QString& name);
    void addGrip(QWidget* strip, int index, int left, Qt::CursorShape cursor);
    void keepStripsBelow();
    bool isNormalWindow() const;
    void follow(const QMouseEvent* event);

    QWidget* m_pictop = nullptr;
    QWidget* m_picbottom = nullptr;
    bool m_movePending = false; // pressed on pictop of a normal window, not yet dragged
    bool m_following = false;   // moving the window ourselves, until the release
    QPointF m_pressedAt;        // the press, in screen pixels
    QPoint m_windowAtPress;
};

/*
 * Builds the panel: a fixed light-yellow fill, a top and a bottom strip laid across the full width
 * at each resize, and four 9-pixel grips inside the strips. The panel filters the strips' and
 * grips' events. It paints the strips itself, and the grips swallow their mouse events. Presses,
 * drags, releases and double-clicks on pictop move or maximise the window through m_movePending
 * and m_following. The panel's own mouse and key events go out as signals with ControlInput's
 * codes, and the strips are lowered again whenever a child is added.
 */
#include "controls/xp_canvas.h"

#include "controls/ControlInput.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

const QColor kPanelColour(255, 255, 192);
constexpr int kTopStripHeight = 157;   // 2355 twips
constexpr int kBottomStripHeight = 9;  // 135 twips
constexpr int kGripSide = 9;           // 135 twips
constexpr int kRightGripLeft = 400;    // 6000 twips; grips do not follow the panel's width

// One mover is shared by every panel; it starts empty, which selects platformMove.
xp_canvas::WindowMover& mover()
{
    static xp_canvas::WindowMover current;
    return current;
}

// False when the widget has no native window yet or the platform refuses the system move.
bool platformMove(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

} // namespace

xp_canvas::xp_canvas(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPanelColour);
    setPalette(palette);
    setMouseTracking(true);

    // Each strip is created with the panel as its parent, which sends a ChildAdded while the
    // member is still null.
    m_pictop = addStrip(QStringLiteral("pictop"));
    m_picbottom = addStrip(QStringLiteral("picbottom"));
    m_picbottom->setCursor(Qt::SizeVerCursor);
    // Indexes 7 and 6 are the top corners and 5 and 4 the bottom ones; the right grips sit at x =
    // 400 in their strip whatever its width.
    addGrip(m_pictop, 7, 0, Qt::SizeFDiagCursor);
    addGrip(m_pictop, 6, kRightGripLeft, Qt::SizeBDiagCursor);
    addGrip(m_picbottom, 5, 0, Qt::SizeBDiagCursor);
    addGrip(m_picbottom, 4, kRightGripLeft, Qt::SizeFDiagCursor);
    keepStripsBelow();
}

void xp_canvas::setWindowMover(WindowMover replacement)
{
    mover() = std::move(replacement);
}

QWidget* xp_canvas::addStrip(const QString& name)
{
    auto* strip = new QWidget(this);
    strip->setObjectName(name);
    strip->installEventFilter(this);
    return strip;
}

void xp_canvas::addGrip(QWidget* strip, int index, int left, Qt::CursorShape cursor)
{
    auto* grip = new QWidget(strip);
    grip->setObjectName(QStringLiteral("imgresize%1").arg(index));
    grip->setGeometry(left, 0, kGripSide, kGripSide);
    grip->setCursor(cursor);
    grip->installEventFilter(this);
}

void xp_canvas::keepStripsBelow()
{
    // The window's own controls in the panel are drawn above both strips;
    // where the strips overlap on a low panel the bottom one lies above.
    if (m_picbottom)
        m_picbottom->lower();
    if (m_pictop)
        m_pictop->lower();
}

// This also runs for the strips while the constructor builds them, which is why keepStripsBelow
// checks for null.
void xp_canvas::childEvent(QChildEvent* event)
{
    if (event->added())
        keepStripsBelow();
    QWidget::childEvent(event);
}

// Only the state flags count. A maximised window is not normal, so a drag on pictop does not move
// it, and a double-click restores it rather than maximising it again.
bool xp_canvas::isNormalWindow() const
{
    return (window()->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

bool xp_canvas::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && (watched == m_pictop || watched == m_picbottom)) {
        // Painted here rather than through the palette, which a window's
        // style sheet would override.
        auto* strip = static_cast<QWidget*>(watched);
        QPainter(strip).fillRect(strip->rect(), kPanelColour);
        return true;
    }
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                       || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    if (!mouse || watched == m_picbottom)
        return QWidget::eventFilter(watched, event); // the bottom strip only shows its cursor
    if (watched != m_pictop)
        return true; // a grip takes its press and does nothing with it

    switch (type) {
    case QEvent::MouseButtonPress: {
        // The move itself starts at the first drag, so that a double-click
        // still reaches the strip.
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Any button arms the move, but a press on a minimised, maximised or full-screen window's
        // strip leaves it unarmed.
        m_movePending = isNormalWindow();
        m_pressedAt = mouse->globalPosition();
        m_windowAtPress = window()->pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the first drag with a button held tries the mover; tracked moves without a button
        // leave the move armed. When the mover returns false, the panel follows the pointer itself
        // until the release or a double-click.
        if (m_movePending && mouse->buttons() != Qt::NoButton) {
            m_movePending = false;
            // The conditional turns platformMove into a WindowMover as well, so an empty
            // replacement falls back to it.
            m_following = !(mover() ? mover() : platformMove)(window());
        }
        if (m_following)
            follow(mouse);
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_movePending = false;
        m_following = false;
        return true;
    case QEvent::MouseButtonDblClick:
        m_movePending = false;
        m_following = false;
        window()->setWindowState(isNormalWindow() ? Qt::WindowMaximized : Qt::WindowNoState);
        return true;
    default:
        return true;
    }
}

void xp_canvas::follow(const QMouseEvent* event)
{
    // Screen positions: the strip moves with the window, so its own pixels
    // would not tell how far the pointer went.
    const QPointF travelled = event->globalPosition() - m_pressedAt;
    // Pressed at (500, 300) with the window at (100, 50), a pointer at (530, 310) puts the window
    // at (130, 60); toPoint rounds the distance travelled.
    window()->move(m_windowAtPress + travelled.toPoint());
}

void xp_canvas::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), kPanelColour);
}

void xp_canvas::resizeEvent(QResizeEvent* event)
{
    // On a panel lower than 166 pixels the two strips overlap. Only the strips are resized; the
    // grips keep their places.
    m_pictop->setGeometry(0, 0, width(), kTopStripHeight);
    m_picbottom->setGeometry(0, height() - kBottomStripHeight, width(), kBottomStripHeight);
    QWidget::resizeEvent(event);
}

void xp_canvas::mousePressEvent(QMouseEvent* event)
{
    // Press and release report the one button that changed, while mouseMoveEvent reports every
    // held button; positions are in the panel's own pixels.
    emit MouseDown(ControlInput::buttonCode(event->button()), ControlInput::shiftCode(event->modifiers()),
                   static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void xp_canvas::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(ControlInput::buttonCode(event->buttons()), ControlInput::shiftCode(event->modifiers()),
                   static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void xp_canvas::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(ControlInput::buttonCode(event->button()), ControlInput::shiftCode(event->modifiers()),
                 static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void xp_canvas::keyPressEvent(QKeyEvent* event)
{
    emit KeyDown(event->key(), ControlInput::shiftCode(event->modifiers()));
    // KeyPress carries only the first UTF-16 unit of the text and is skipped for keys without
    // text, such as arrows.
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    QWidget::keyPressEvent(event); // still the window's to handle
}

void xp_canvas::keyReleaseEvent(QKeyEvent* event)
{
    emit KeyUp(event->key(), ControlInput::shiftCode(event->modifiers()));
    QWidget::keyReleaseEvent(event);
}

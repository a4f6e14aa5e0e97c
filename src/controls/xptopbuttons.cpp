/*
 * Draws a fixed 21 x 21 caption button as one cell of the glyph strip picked by Value: cell 0 at
 * rest, 1 under the pointer, 2 pressed, 3 disabled. Mouse events set the cell and raise the
 * signals, and m_click decides on release whether Click follows. The leave timer brings back the
 * resting face with MouseOut. RefreshGlyph picks the strip and resets the cell, while showCell
 * only changes the cell and repaints.
 */
#include "controls/xptopbuttons.h"

#include "controls/ControlAccessibility.h"
#include "controls/ControlInput.h"
#include "controls/LeaveTimer.h"
#include "controls/PictureClip.h"
#include "controls/PropertyBag.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int kSide = 21; // pixels; 315 twips
constexpr int kNormalCell = 0;
constexpr int kOverCell = 1;
constexpr int kPressedCell = 2;
constexpr int kDisabledCell = 3;

} // namespace

xptopbuttons::xptopbuttons(QWidget* parent)
    : QWidget(parent)
    , m_timer(new LeaveTimer(this))
    , m_click(this)
{
    ControlAccessibility::install();
    setFixedSize(kSide, kSide);
    setMouseTracking(true);

    // The leave timer runs from creation until its first tick outside.
    connect(m_timer, &LeaveTimer::left, this, &xptopbuttons::pointerLeft);
    // Started here rather than at the first move, so a button created away from the pointer emits
    // MouseOut about 10 ms later.
    m_timer->start();
    RefreshGlyph();
}

void xptopbuttons::setValue(int value)
{
    // Any int is stored and written back; only 0 to 3 select a strip.
    m_value = value;
    RefreshGlyph();
}

void xptopbuttons::InitProperties()
{
    setValue(0);
    setEnabled(true);
    // Called directly so that the cell is set even when setEnabled changes nothing.
    applyEnabled();
}

void xptopbuttons::ReadProperties(PropertyBag& bag)
{
    // Value goes straight in; the glyph follows at the next Show.
    m_value = bag.read(QStringLiteral("Value"), 0).toInt();
    setEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
    applyEnabled();
}

void xptopbuttons::WriteProperties(PropertyBag& bag) const
{
    bag.write(QStringLiteral("Value"), m_value, 0);
    bag.write(QStringLiteral("Enabled"), !testAttribute(Qt::WA_Disabled), true);
}

void xptopbuttons::RefreshGlyph()
{
    // A value outside 0 to 3 keeps the strip in use: setValue(5) after setValue(2) still shows
    // minimise.
    if (m_value >= 0 && m_value <= 3)
        m_glyphStrip = m_value;
    // Resetting the cell here drops a pressed or over face, as happens at every Show.
    showCell(isEnabled() ? kNormalCell : kDisabledCell);
}

void xptopbuttons::showCell(int cell)
{
    m_cell = cell;
    update();
}

void xptopbuttons::applyEnabled()
{
    // Cell 0 or 3 of the strip in use, without choosing the strip again.
    showCell(isEnabled() ? kNormalCell : kDisabledCell);
}

void xptopbuttons::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, PictureClip::captionGlyphs(m_glyphStrip).GraphicCell(m_cell));
}

void xptopbuttons::resizeEvent(QResizeEvent* event)
{
    // Whatever size a layout asks for, the button stays 21 x 21.
    if (event->size() != QSize(kSide, kSide))
        resize(kSide, kSide);
}

void xptopbuttons::showEvent(QShowEvent*)
{
    RefreshGlyph();
}

void xptopbuttons::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        applyEnabled();
    QWidget::changeEvent(event);
}

void xptopbuttons::mousePressEvent(QMouseEvent* event)
{
    press(event, false);
}

void xptopbuttons::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click presses the face but raises no Click.
    press(event, true);
}

void xptopbuttons::press(QMouseEvent* event, bool secondOfDoubleClick)
{
    m_click.press(event->button(), secondOfDoubleClick);
    showCell(kPressedCell);
    emit MouseDown(ControlInput::buttonCode(event->button()), ControlInput::shiftCode(event->modifiers()),
                   static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void xptopbuttons::mouseMoveEvent(QMouseEvent* event)
{
    // Switched on before the bounds test, so a drag outside, which Qt keeps sending here while a
    // button is held, still leads to the leave check.
    m_timer->switchOn();
    const float x = static_cast<float>(event->position().x());
    const float y = static_cast<float>(event->position().y());
    // x = 21 or y = 21 still counts as on the button, as in the leave test.
    if (x < 0.0f || y < 0.0f || x > static_cast<float>(width()) || y > static_cast<float>(height()))
        return;
    const int button = ControlInput::buttonCode(event->buttons());
    emit MouseMove(button, ControlInput::shiftCode(event->modifiers()), x, y);
    // Only the left button alone gives the pressed face; left and right together give code 3 and
    // the over face.
    showCell(button == 1 ? kPressedCell : kOverCell);
}

void xptopbuttons::mouseReleaseEvent(QMouseEvent* event)
{
    // The cell returns to 0 before MouseUp, and Click comes after MouseUp.
    const bool click = m_click.release(event->button(), event->position());
    showCell(kNormalCell);
    emit MouseUp(ControlInput::buttonCode(event->button()), ControlInput::shiftCode(event->modifiers()),
                 static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    if (click)
        emit Click();
}

void xptopbuttons::pointerLeft()
{
    emit MouseOut();
    // A disabled button keeps cell 3.
    if (isEnabled())
        showCell(kNormalCell);
}

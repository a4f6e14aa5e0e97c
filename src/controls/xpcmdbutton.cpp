#include "controls/xpcmdbutton.h"

#include "controls/CaptionLabel.h"
#include "controls/ControlAccessibility.h"
#include "controls/ControlInput.h"
#include "controls/LeaveTimer.h"
#include "controls/PictureClip.h"
#include "controls/PropertyBag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QTimer>
#include <cmath>

namespace {

constexpr short kNormalCell = 0;
constexpr short kPressedCell = 1;
constexpr short kDisabledCell = 2;
constexpr short kOverCell = 3;
constexpr short kHighlightedCell = 4;

const QColor kEnabledCaption(0, 0, 0);
const QColor kDisabledCaption(161, 161, 146);

} // namespace

xpcmdbutton::xpcmdbutton(QWidget* parent)
    : QWidget(parent)
    , m_label(new CaptionLabel(this))
    , m_timer(new LeaveTimer(this))
    , m_click(this)
{
    ControlAccessibility::install();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    m_label->setObjectName(QStringLiteral("lbl"));
    m_label->setMouseTracking(true);
    m_label->setTextColour(kEnabledCaption);
    m_label->installEventFilter(this);
    connect(m_label, &CaptionLabel::textChanged, this, &xpcmdbutton::resizeStep);

    connect(m_timer, &LeaveTimer::left, this, &xpcmdbutton::pointerLeft);

    // Until a caption is given, the button shows its own name.
    connect(this, &QObject::objectNameChanged, this, [this](const QString& name) {
        if (!m_captionSet) {
            m_label->setText(name);
            updateAccessKey();
        }
    });
    RefreshFace();
}

QString xpcmdbutton::Caption() const
{
    return m_label->text();
}

void xpcmdbutton::setCaption(const QString& caption)
{
    m_captionSet = true;
    m_label->setText(caption); // its textChanged runs the resize step
    updateAccessKey();
}

void xpcmdbutton::setState(int state)
{
    m_state = state;
    RefreshFace();
}

void xpcmdbutton::InitProperties()
{
    setEnabled(true);
    applyEnabled();
    setCaption(objectName());
    setFont(parentWidget() ? parentWidget()->font() : QApplication::font());
}

void xpcmdbutton::ReadProperties(PropertyBag& bag)
{
    // State first, so that the Enabled step already paints the stored resting face.
    m_state = bag.read(QStringLiteral("State"), 0).toInt();
    setEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
    applyEnabled();
    setCaption(bag.read(QStringLiteral("Caption"), objectName()).toString());
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    setFont(bag.read(QStringLiteral("Font"), ambient).value<QFont>());
}

void xpcmdbutton::WriteProperties(PropertyBag& bag) const
{
    bag.write(QStringLiteral("State"), m_state, 0);
    bag.write(QStringLiteral("Enabled"), !testAttribute(Qt::WA_Disabled), true);
    bag.write(QStringLiteral("Caption"), Caption(), objectName());
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    bag.write(QStringLiteral("Font"), font(), ambient);
}

void xpcmdbutton::RefreshFace()
{
    if (m_state == 1)
        m_faceCell = kHighlightedCell;
    else if (m_state == 0)
        m_faceCell = kNormalCell;
    // Any other State keeps the resting face chosen before.
    PaintFace(isEnabled() ? m_faceCell : kDisabledCell);
}

void xpcmdbutton::PaintFace(short cell)
{
    // A nine-slice of the 18 x 21 cell with a three-pixel border: corners
    // keep their size, edges stretch along, the centre both ways.
    const float W = static_cast<float>(width());
    const float H = static_cast<float>(height());
    const float right = W - 3.0f;
    const float bottom = H - 3.0f;
    const float across = W - 6.0f;
    const short h = static_cast<short>(std::nearbyint(H - 6.0f)); // halves to even

    if (m_face.size() != size()) {
        m_face = QImage(size(), QImage::Format_RGB32);
        m_face.fill(palette().color(QPalette::Window));
    }
    if (!m_face.isNull()) {
        QPainter painter(&m_face);
        const PictureClip& pc = PictureClip::buttonFaces();
        auto piece = [&](float left, float top, float width, float height, int sx, int sy, int sw, int sh) {
            if (width <= 0.0f || height <= 0.0f)
                return; // a button under 6 x 6 pixels has no room for this piece
            painter.drawPixmap(QRectF(left, top, width, height), pc.GraphicCell(cell), QRectF(sx, sy, sw, sh));
        };
        piece(0, 0, 3, 3, 0, 0, 3, 3);
        piece(right, 0, 3, 3, 15, 0, 3, 3);
        piece(right, bottom, 3, 3, 15, 18, 3, 3);
        piece(0, bottom, 3, 3, 0, 18, 3, 3);
        piece(3, 0, across, 3, 3, 0, 12, 3);
        piece(right, 3, 3, h, 15, 3, 3, 15);
        piece(0, 3, 3, h, 0, 3, 3, 15);
        piece(3, bottom, across, 3, 3, 18, 12, 3);
        piece(3, 3, across, h, 3, 3, 12, 15);
    }
    update();
}

void xpcmdbutton::applyEnabled()
{
    RefreshFace();
    m_label->setTextColour(isEnabled() ? kEnabledCaption : kDisabledCaption);
}

void xpcmdbutton::resizeStep()
{
    m_steppedSize = size();
    RefreshFace();
    // Centred; a caption larger than the button gets a negative left or top.
    // Half pixels go up and to the left.
    const float top = (static_cast<float>(height()) - static_cast<float>(m_label->height())) / 2.0f;
    const float left = (static_cast<float>(width()) - static_cast<float>(m_label->width())) / 2.0f;
    m_label->move(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)));
}

void xpcmdbutton::updateAccessKey()
{
    if (m_accessKey != 0)
        releaseShortcut(m_accessKey);
    m_accessKey = 0;
    const QKeySequence key = QKeySequence::mnemonic(Caption());
    if (!key.isEmpty())
        m_accessKey = grabShortcut(key);
}

bool xpcmdbutton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->shortcutId() == m_accessKey) {
            if (isEnabled())
                emit Click();
            return true;
        }
    }
    return QWidget::event(event);
}

bool xpcmdbutton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_label)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pointerDown(static_cast<QMouseEvent*>(event), false);
        return true;
    case QEvent::MouseButtonDblClick:
        pointerDown(static_cast<QMouseEvent*>(event), true);
        return true;
    case QEvent::MouseButtonRelease: {
        // A click on the caption is a click on the button: the release only
        // has to fall on the button.
        auto* mouse = static_cast<QMouseEvent*>(event);
        pointerUp(mouse, m_label->mapToParent(mouse->position()));
        return true;
    }
    case QEvent::MouseMove: {
        // A move over the caption reports the caption's own position, so the
        // bounds test fails over a caption that sticks out to the left or top.
        // After a press on the caption Qt hands it every move until the
        // release, also over the rest of the button and outside it: those are
        // moves of the surface, so that a drag out keeps the pressed face and
        // raises nothing until the leave test notices.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF onButton = m_label->mapToParent(mouse->position());
        const bool overCaption =
            ControlInput::onPixels(m_label, mouse->position()) && ControlInput::onPixels(this, onButton);
        const QPointF at = overCaption ? QPointF(m_label->pos()) : onButton;
        pointerMove(ControlInput::buttonCode(mouse->buttons()), ControlInput::shiftCode(mouse->modifiers()),
                    static_cast<float>(at.x()), static_cast<float>(at.y()));
        return true;
    }
    default:
        return false;
    }
}

void xpcmdbutton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_face);
}

void xpcmdbutton::resizeEvent(QResizeEvent*)
{
    // Qt also sends resize events that change nothing (a hidden widget gets
    // one at every grab); only a new size repaints the face.
    if (size() != m_steppedSize)
        resizeStep();
}

void xpcmdbutton::showEvent(QShowEvent*)
{
    RefreshFace();
}

void xpcmdbutton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        m_label->setFont(font());
        resizeStep();
    } else if (event->type() == QEvent::EnabledChange) {
        applyEnabled();
    }
    QWidget::changeEvent(event);
}

void xpcmdbutton::mousePressEvent(QMouseEvent* event)
{
    pointerDown(event, false);
}

void xpcmdbutton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click presses the face but is no click:
    // a double-click on "借      出" lends once.
    pointerDown(event, true);
}

void xpcmdbutton::mouseMoveEvent(QMouseEvent* event)
{
    pointerMove(ControlInput::buttonCode(event->buttons()), ControlInput::shiftCode(event->modifiers()),
                static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void xpcmdbutton::mouseReleaseEvent(QMouseEvent* event)
{
    pointerUp(event, event->position());
}

void xpcmdbutton::keyPressEvent(QKeyEvent* event)
{
    // Keys pass through; none of them presses the button.
    emit KeyDown(event->key(), ControlInput::shiftCode(event->modifiers()));
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    event->accept();
}

void xpcmdbutton::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        emit KeyUp(event->key(), ControlInput::shiftCode(event->modifiers()));
    event->accept();
}

void xpcmdbutton::pointerDown(QMouseEvent* event, bool secondOfDoubleClick)
{
    m_click.press(event->button(), secondOfDoubleClick);
    emit MouseDown(ControlInput::buttonCode(event->button()), ControlInput::shiftCode(event->modifiers()),
                   static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    PaintFace(kPressedCell);
}

void xpcmdbutton::pointerMove(int button, int shift, float x, float y)
{
    // Every move switches the leave timer on, also one outside while a button is held.
    m_timer->switchOn();
    if (x < 0.0f || y < 0.0f || x > static_cast<float>(width()) || y > static_cast<float>(height()))
        return;
    emit MouseMove(button, shift, x, y);
    PaintFace(button == 1 ? kPressedCell : kOverCell);
}

void xpcmdbutton::pointerUp(QMouseEvent* event, QPointF onButton)
{
    const bool click = m_click.release(event->button(), onButton);
    emit MouseUp(ControlInput::buttonCode(event->button()), ControlInput::shiftCode(event->modifiers()),
                 static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    RefreshFace();
    if (click)
        emit Click();
}

void xpcmdbutton::pointerLeft()
{
    emit MouseOut();
    RefreshFace();
}

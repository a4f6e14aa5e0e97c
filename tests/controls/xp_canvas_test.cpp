/*
 * Checks the xp_canvas panel inside a frameless 480 x 320 window: where its strips and corner
 * grips sit, which cursors they show, the colour it paints, and how presses on its top strip
 * maximise, restore or move the window. Each test gets a fresh window and panel from init. init
 * also installs a static window-mover hook that records every window it is asked to move and
 * answers with m_systemMove; cleanup empties the hook before the window is destroyed. Child
 * widgets are found by object name through widget(), so every check depends on the names the panel
 * gives its children.
 */
#include "PointerSteps.h"

#include "controls/xp_canvas.h"
#include "controls/xpcmdbutton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>

class XpCanvasTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, so no test sees another
    // test's window, panel, log or mover.
    void init();
    void cleanup();

    void stripsSpanThePanel();
    void gripsShowSizingCursorsAtFixedPlaces();
    void panelIsLightYellow();
    void doubleClickTogglesMaximisedAndBack();
    void dragOnTopStripMovesNormalWindow_data();
    void dragOnTopStripMovesNormalWindow();
    void pressesElsewhereChangeNothing_data();
    void pressesElsewhereChangeNothing();
    void surfacePassesItsEventsOn();
    void windowControlsStayAboveAndTakeTheirClicks();

private:
    // findChild searches all descendants, so grips that are children of a strip are found as well;
    // an unknown name gives null.
    QWidget* widget(const char* name) const { return m_panel->findChild<QWidget*>(QString::fromLatin1(name)); }

    std::unique_ptr<QWidget> m_window;
    xp_canvas* m_panel = nullptr;
    // Each window the mover hook was called with, in call order; tests use its length as the
    // number of move requests.
    QList<QWidget*> m_moved;
    // Tests set this to false to reach the path where the panel moves the window itself, which the
    // follows rows of dragOnTopStripMovesNormalWindow expect.
    bool m_systemMove = true; // whether the platform offers its own move
};

void XpCanvasTest::init()
{
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    m_window->resize(480, 320);
    m_panel = new xp_canvas(m_window.get());
    m_panel->setObjectName(QStringLiteral("xp_canvas1"));
    // The panel starts 40 pixels below the window's top and fills the remaining 280 of its 320
    // rows; all geometry checks below are in panel or strip coordinates, not window coordinates.
    m_panel->setGeometry(0, 40, 480, 280);
    m_moved.clear();
    m_systemMove = true;
    // The hook is static on xp_canvas, so it outlives this panel and must be emptied in cleanup;
    // the lambda captures this to reach m_moved and m_systemMove.
    xp_canvas::setWindowMover([this](QWidget* window) {
        m_moved.append(window);
        return m_systemMove;
    });
    m_window->show();
    // Grabs, window states and global mapping need a real exposed native window.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void XpCanvasTest::cleanup()
{
    // Emptied before the window is destroyed, so the static hook no longer refers to this test
    // object's members.
    xp_canvas::setWindowMover({});
    m_window.reset();
}

void XpCanvasTest::stripsSpanThePanel()
{
    // The bottom strip is pinned to the panel's foot: 280 - 9 = 271.
    QCOMPARE(widget("pictop")->geometry(), QRect(0, 0, 480, 157));
    QCOMPARE(widget("picbottom")->geometry(), QRect(0, 271, 480, 9));
    QCOMPARE(widget("picbottom")->cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(widget("pictop")->cursor().shape(), Qt::ArrowCursor);
    // After the resize the top strip keeps its 157 rows although the panel is only 100 tall, while
    // the bottom strip moves to 100 - 9 = 91.
    m_panel->resize(300, 100);
    QCOMPARE(widget("pictop")->geometry(), QRect(0, 0, 300, 157));
    QCOMPARE(widget("picbottom")->geometry(), QRect(0, 91, 300, 9));
}

void XpCanvasTest::gripsShowSizingCursorsAtFixedPlaces()
{
    // One expected 9 x 9 corner grip: its object name, the strip that must be its parent, its
    // position in that strip's coordinates, and its cursor.
    struct Grip
    {
        const char* name;
        const char* strip;
        QPoint at;
        Qt::CursorShape cursor;
    };
    for (const Grip& grip : {Grip{"imgresize7", "pictop", {0, 0}, Qt::SizeFDiagCursor},
                             Grip{"imgresize6", "pictop", {400, 0}, Qt::SizeBDiagCursor},
                             Grip{"imgresize5", "picbottom", {0, 0}, Qt::SizeBDiagCursor},
                             Grip{"imgresize4", "picbottom", {400, 0}, Qt::SizeFDiagCursor}}) {
        QWidget* found = widget(grip.name);
        QVERIFY2(found, grip.name);
        QCOMPARE(found->parentWidget(), widget(grip.strip));
        // Positions are strip-relative, so the bottom grips at y 0 lie at panel row 271.
        QCOMPARE(found->geometry(), QRect(grip.at, QSize(9, 9)));
        QCOMPARE(found->cursor().shape(), grip.cursor);
    }
    // The right-hand grips do not follow a narrower panel.
    m_panel->resize(281, 200);
    // At width 281 a grip at x 400 lies beyond the panel's right edge; only its x is checked.
    QCOMPARE(widget("imgresize6")->x(), 400);
}

void XpCanvasTest::panelIsLightYellow()
{
    const QImage shot = m_panel->grab().toImage();
    // The sample points fall in the top strip (y 60), on the bare surface (y 200) and in the
    // bottom strip (y 275, inside rows 271 to 279), so all three areas must paint the same colour.
    for (const QPoint at : {QPoint(200, 60), QPoint(200, 200), QPoint(200, 275)})
        QCOMPARE(QColor(shot.pixel(at)), QColor(255, 255, 192));
    // Also in a window whose style sheet sets its own background, as the
    // desk's windows do.
    m_window->setStyleSheet(QStringLiteral("QWidget#host { background-color: #ffffff; }"));
    // After this name is set the selector matches the window itself, so the panel must keep its
    // colour against a background rule on its parent.
    m_window->setObjectName(QStringLiteral("host"));
    const QImage styled = m_panel->grab().toImage();
    for (const QPoint at : {QPoint(200, 60), QPoint(200, 200), QPoint(200, 275)})
        QCOMPARE(QColor(styled.pixel(at)), QColor(255, 255, 192));
}

void XpCanvasTest::doubleClickTogglesMaximisedAndBack()
{
    QWidget* pictop = widget("pictop");
    // (200, 50) lies in the top strip away from both grips, which cover x 0 to 8 and 400 to 408.
    QTest::mouseDClick(pictop, Qt::LeftButton, {}, QPoint(200, 50));
    QVERIFY(m_window->windowState() & Qt::WindowMaximized);
    QTest::mouseDClick(pictop, Qt::LeftButton, {}, QPoint(200, 50));
    QCOMPARE(m_window->windowState() & Qt::WindowMaximized, Qt::WindowNoState);
    QVERIFY(m_moved.isEmpty()); // clicking without dragging moves nothing
}

void XpCanvasTest::dragOnTopStripMovesNormalWindow_data()
{
    // Each row gives the window state, the button used, what the hook returns, how many hook calls
    // are expected and whether the window should move by itself. A maximised window is never
    // offered to the hook, and the right button drags just like the left.
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("systemMove");
    QTest::addColumn<int>("moves");     // how often the platform's move is asked for
    QTest::addColumn<bool>("follows");  // whether the panel moves the window itself
    QTest::newRow("normal, left button") << Qt::WindowNoState << "left" << true << 1 << false;
    QTest::newRow("normal, right button") << Qt::WindowNoState << "right" << true << 1 << false;
    QTest::newRow("maximised") << Qt::WindowMaximized << "left" << true << 0 << false;
    QTest::newRow("no system move: the window follows the pointer")
        << Qt::WindowNoState << "left" << false << 1 << true;
    QTest::newRow("no system move, right button") << Qt::WindowNoState << "right" << false << 1 << true;
    QTest::newRow("no system move, maximised") << Qt::WindowMaximized << "left" << false << 0 << false;
}

void XpCanvasTest::dragOnTopStripMovesNormalWindow()
{
    QFETCH(Qt::WindowState, state);
    QFETCH(QString, button);
    QFETCH(bool, systemMove);
    QFETCH(int, moves);
    QFETCH(bool, follows);
    // Set before the press so the hook's very first call already returns this row's value.
    m_systemMove = systemMove;
    m_window->setWindowState(state);
    QWidget* pictop = widget("pictop");
    const QPoint origin = m_window->pos();
    // Pressed at strip point (100, 50) and kept in screen coordinates, so each later step is an
    // offset on the screen rather than in the strip.
    const QPoint start = pictop->mapToGlobal(QPoint(100, 50));
    const Qt::MouseButtons named = PointerSteps::buttonsNamed(button);
    // The rows name a single button, so the int value of the flag set converts back to that one
    // button for the press and release events.
    const auto pressed = static_cast<Qt::MouseButton>(named.toInt());

    // The pointer travels on the screen; the strip, which has the grab, gets
    // each position in its pixels of the moment.
    struct Step
    {
        QEvent::Type type;
        QPoint travelled;
    };
    const Step steps[] = {{QEvent::MouseButtonPress, {0, 0}},     {QEvent::MouseMove, {10, 5}},
                          {QEvent::MouseMove, {30, 15}},          {QEvent::MouseButtonRelease, {30, 15}},
                          {QEvent::MouseMove, {60, 40}}};
    bool held = false;
    for (const Step& step : steps) {
        held = step.type == QEvent::MouseButtonPress || (held && step.type == QEvent::MouseMove);
        const QPoint global = start + step.travelled;
        // Press and release name the changed button; moves carry NoButton there and give the held
        // state only in the buttons argument.
        const Qt::MouseButton changed = step.type == QEvent::MouseMove ? Qt::NoButton : pressed;
        // The local position is mapped again at every step from the window's current place, so a
        // window that follows the pointer makes the strip see the same local point each time.
        QMouseEvent event(step.type, pictop->mapFromGlobal(QPointF(global)), QPointF(global), changed,
                          held ? named : Qt::NoButton, Qt::NoModifier);
        // Sent synchronously, so any move the panel makes is already done when the following check
        // runs.
        QCoreApplication::sendEvent(pictop, &event);
        // Up to the release the window keeps under the pointer where it was pressed.
        if (follows && held)
            QCOMPARE(pictop->mapFromGlobal(global), QPoint(100, 50));
    }
    // The last move, at (60, 40), comes after the release, so a following window ends up shifted
    // by the offset at release, (30, 15); with a system move the hook itself moves nothing, so the
    // window stays put.
    QCOMPARE(m_window->pos(), origin + (follows ? QPoint(30, 15) : QPoint(0, 0)));
    // One hook call per drag on a normal window, however many moves follow the press; none when
    // maximised.
    QCOMPARE(m_moved.count(), moves);
    if (moves)
        QCOMPARE(m_moved.first(), m_window.get());
    QCOMPARE(m_window->windowState(), state);
}

void XpCanvasTest::pressesElsewhereChangeNothing_data()
{
    // "xp_canvas1" names the panel itself, which widget() cannot return because findChild only
    // searches below the panel.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("bottom strip") << "picbottom" << QPoint(200, 4);
    QTest::newRow("top-left grip") << "imgresize7" << QPoint(4, 4);
    QTest::newRow("bottom-left grip") << "imgresize5" << QPoint(4, 4);
    QTest::newRow("bare surface") << "xp_canvas1" << QPoint(200, 200);
}

void XpCanvasTest::pressesElsewhereChangeNothing()
{
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QWidget* pressed = target == QLatin1String("xp_canvas1") ? m_panel : widget(qPrintable(target));
    const QRect before = m_window->geometry();
    // Two rounds show that nothing a round leaves behind changes the next: each round drags 5
    // pixels to the right, then double-clicks in the normal and in the maximised state and expects
    // the state unchanged each time.
    for (int round = 0; round < 2; ++round) {
        // When run returns false the test leaves at once, without the checks below.
        if (!PointerSteps::run(pressed, {QStringLiteral("press %1 %2 left").arg(at.x()).arg(at.y()),
                                         QStringLiteral("move %1 %2 left").arg(at.x() + 5).arg(at.y()),
                                         QStringLiteral("release %1 %2 left").arg(at.x() + 5).arg(at.y())}))
            return;
        QTest::mouseDClick(pressed, Qt::LeftButton, {}, at);
        QCOMPARE(m_window->windowState(), Qt::WindowNoState);
        // The state is changed directly so the following double-click can be shown not to restore
        // it.
        m_window->setWindowState(Qt::WindowMaximized);
        QTest::mouseDClick(pressed, Qt::LeftButton, {}, at);
        QCOMPARE(m_window->windowState(), Qt::WindowMaximized);
        m_window->setWindowState(Qt::WindowNoState);
    }
    QVERIFY(m_moved.isEmpty());
    QCOMPARE(m_window->geometry(), before);
}

void XpCanvasTest::surfacePassesItsEventsOn()
{
    // Each forwarded signal becomes one line of text, so order and arguments are compared in a
    // single check.
    QStringList log;
    connect(m_panel, &xp_canvas::MouseDown, this,
            [&](int b, int s, float x, float y) { log << QStringLiteral("MouseDown %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y); });
    connect(m_panel, &xp_canvas::MouseUp, this,
            [&](int b, int s, float x, float y) { log << QStringLiteral("MouseUp %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y); });
    connect(m_panel, &xp_canvas::KeyDown, this, [&](int k, int s) { log << QStringLiteral("KeyDown %1 %2").arg(k).arg(s); });
    connect(m_panel, &xp_canvas::KeyPress, this, [&](int a) { log << QStringLiteral("KeyPress %1").arg(a); });
    connect(m_panel, &xp_canvas::KeyUp, this, [&](int k, int s) { log << QStringLiteral("KeyUp %1 %2").arg(k).arg(s); });
    QSignalSpy clicks(m_panel, &xp_canvas::Click);
    QSignalSpy doubleClicks(m_panel, &xp_canvas::DblClick);

    QTest::mouseClick(m_panel, Qt::RightButton, Qt::ShiftModifier, QPoint(200, 200));
    QTest::keyClick(m_panel, Qt::Key_X);
    // Right button is 2 and Shift is 1 in the mouse lines; KeyDown and KeyUp carry the Qt key
    // code, KeyPress the character code of the typed lowercase x.
    QCOMPARE(log, (QStringList{"MouseDown 2 1 200 200", "MouseUp 2 1 200 200",
                               QStringLiteral("KeyDown %1 0").arg(Qt::Key_X), "KeyPress 120",
                               QStringLiteral("KeyUp %1 0").arg(Qt::Key_X)}));
    // A press on the top strip is no press of the surface.
    QTest::mouseClick(widget("pictop"), Qt::LeftButton, {}, QPoint(200, 50));
    QCOMPARE(log.count(), 5);
    // The spies started before the right-button click on the surface, so neither that click nor
    // the strip click raised Click or DblClick.
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(doubleClicks.count(), 0);
}

void XpCanvasTest::windowControlsStayAboveAndTakeTheirClicks()
{
    // Placed the way a window layout places them: created in the panel after it.
    auto* button = new xpcmdbutton(m_panel);
    // Rows 20 to 52, well inside the 157-row top strip.
    button->setGeometry(80, 20, 105, 33); // over the top strip
    button->setCaption(QStringLiteral("登陆"));
    auto* low = new xpcmdbutton(m_panel);
    // Rows 268 to 279, overlapping the bottom strip, which starts at 271.
    low->setGeometry(80, 268, 105, 12); // over the bottom strip
    auto* label = new QLabel(QStringLiteral("用 户 名:"), m_panel);
    label->move(10, 100);
    widget("pictop")->raise(); // even when a strip is raised, a new control puts it back
    auto* later = new QLabel(QStringLiteral("密    码:"), m_panel);
    later->move(10, 130);
    for (QWidget* control : {static_cast<QWidget*>(button), static_cast<QWidget*>(low), static_cast<QWidget*>(label),
                             static_cast<QWidget*>(later)})
        control->show();

    // childAt returns the topmost visible child at a point, so these checks show each control
    // stacked above the strip under it.
    QCOMPARE(m_panel->childAt(85, 25), button);
    QCOMPARE(m_panel->childAt(85, 275), low);
    QCOMPARE(m_panel->childAt(label->geometry().center()), label);
    QCOMPARE(m_panel->childAt(later->geometry().center()), later);

    QSignalSpy clicks(button, &xpcmdbutton::Click);
    // Sent to the window handle so Qt picks the receiver by position, as a real click would; the
    // button must both be on top and accept the press.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, m_panel->mapTo(m_window.get(), QPoint(85, 25)));
    QCOMPARE(clicks.count(), 1);
    QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, {}, m_panel->mapTo(m_window.get(), QPoint(85, 25)));
    QCOMPARE(m_window->windowState(), Qt::WindowNoState); // the button's, not the strip's
    QVERIFY(m_moved.isEmpty());
}

QTEST_MAIN(XpCanvasTest)
#include "xp_canvas_test.moc"

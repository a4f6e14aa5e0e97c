/*
 * Tests the xptopbuttons caption button by moving a simulated pointer through PointerSteps and
 * comparing the button's rendered pixels with the cells of the four PictureClip caption strips.
 * Before each test function, init builds a fresh exposed host and a settled button from newButton.
 * It then attaches a recorder that writes each event the button raises into m_log, together with
 * the cell shown at that moment. pointerSequences compares that log, the final face and the timer
 * state with table rows. The remaining tests cover how Value picks the strip, how Enabled picks
 * the disabled cell, the fixed size, property bags and the accessible push-button interface.
 */
#include "PointerSteps.h"

#include "controls/PictureClip.h"
#include "controls/PropertyBag.h"
#include "controls/xptopbuttons.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// One picture, named by its strip and its cell within that strip. The -1 defaults mean no cell
// matched, and the defaulted equality lets QCOMPARE compare two faces directly.
struct Face
{
    int strip = -1;
    int cell = -1;
    bool operator==(const Face&) const = default;
};

// QTest calls this overload to print a Face when a QCOMPARE fails. It takes ownership of the
// qstrdup buffer and frees it.
char* toString(const Face& face)
{
    return qstrdup(qPrintable(QStringLiteral("strip %1 cell %2").arg(face.strip).arg(face.cell)));
}

// The cell of the strips that the button shows, found by comparing every pixel.
Face shownFace(QWidget* button)
{
    // The grab and each cell are both converted to RGB32, so images that differ only in pixel
    // format still compare equal. A match is possible only while the button is exactly the 21 by
    // 21 cell size.
    const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Strips and cells are searched in order and the first match wins. Strip 3 cell 3 equals strip
    // 1 cell 3 (see stripsHaveDistinctCells), so a disabled button on strip 3 reports as {1, 3}.
    for (int strip = 0; strip < 4; ++strip) {
        for (int cell = 0; cell < 4; ++cell) {
            const QImage picture =
                PictureClip::captionGlyphs(strip).GraphicCell(cell).toImage().convertToFormat(QImage::Format_RGB32);
            if (picture == shot)
                return {strip, cell};
        }
    }
    // No cell matched, so a failing comparison prints "strip -1 cell -1".
    return {};
}

// Serves as the recorder's picture probe, so the "@n" on each logged event is a cell index: 0
// normal, 1 pointer over, 2 pressed and 3 disabled, going by the expectations below.
int shownCell(QWidget* button)
{
    return shownFace(button).cell;
}

} // namespace

class XptopbuttonsTest : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once for the whole run; init and cleanup run around every test function
    // and every data row.
    void initTestCase();
    void init();
    void cleanup();

    void stripsHaveDistinctCells();
    void timerRunsFromCreationUntilFirstTickOutside();
    void pointerSequences_data();
    void pointerSequences();
    void glyphsAsDrawn_data();
    void glyphsAsDrawn();
    void valueChoosesGlyph_data();
    void valueChoosesGlyph();
    void otherValueKeepsGlyph();
    void storedValueIsReadWithoutRefresh();
    void enabledShowsNormalOrDisabledCell();
    void alwaysTwentyOnePixelsSquare_data();
    void alwaysTwentyOnePixelsSquare();
    void propertiesRoundTrip();
    void accessibleAsPushButton_data();
    void accessibleAsPushButton();

private:
    // Builds a button whose creation timer has already stopped, then puts the pointer over it.
    xptopbuttons* newButton();

    // Owns the host widget. Every button is created as its child, so resetting this pointer
    // deletes them all.
    std::unique_ptr<QWidget> m_host;
    xptopbuttons* m_button = nullptr;
    // One line per event the button raised since init, in the form "Name button 0 x y @cell".
    QStringList m_log;
};

void XptopbuttonsTest::initTestCase()
{
    // Installed once, before any button exists.
    PointerSteps::installProbe();
}

void XptopbuttonsTest::init()
{
    m_host = std::make_unique<QWidget>();
    m_host->resize(200, 100);
    m_host->show();
    // The host must be a real exposed window before any button is grabbed or driven by pointer
    // steps.
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    m_button = newButton();
    // m_log is a member of the single test object, so without this clear it would keep the
    // previous test's events. Clearing after newButton also keeps anything raised during creation
    // out of the log.
    m_log.clear();
    // Every event the button raises is appended with the cell shown at that moment, for example
    // "MouseDown 1 0 10 10 @2".
    PointerSteps::record(m_button, &m_log, [this] { return shownCell(m_button); });
}

void XptopbuttonsTest::cleanup()
{
    // This also deletes buttons that tests made with new outside newButton.
    m_host.reset();
}

xptopbuttons* XptopbuttonsTest::newButton()
{
    // Created with the pointer away from it: the creation timer stops at its first tick.
    PointerSteps::pointer() = QPoint(-50, -50);
    // The pointer sits at (-50, -50), well outside the 21 pixel square. The first tick therefore
    // stops the timer instead of leaving it running.
    auto* button = new xptopbuttons(m_host.get());
    // The requested size equals the button's fixed 21 by 21 (see alwaysTwentyOnePixelsSquare).
    button->setGeometry(150, 8, 21, 21);
    button->show();
    // The checks sit in a lambda because QVERIFY returns a plain void on failure, which cannot
    // compile in a function that returns a pointer. QTest still records a failure made inside it.
    [&] {
        QVERIFY(PointerSteps::awaitTick(button));
        QVERIFY(!PointerSteps::timerRunning(button));
    }();
    // From here on, a tick sees the pointer over the button unless a step moves it.
    PointerSteps::pointer() = QPoint(10, 10);
    return button;
}

void XptopbuttonsTest::stripsHaveDistinctCells()
{
    // Sixteen cells, all told apart, with the disabled restore cell the same
    // picture as the disabled maximise cell.
    QList<QImage> seen;
    for (int strip = 0; strip < 4; ++strip) {
        const PictureClip& clip = PictureClip::captionGlyphs(strip);
        // Every cell is 21 pixels square, the same size as the button, which is what lets
        // shownFace compare a whole grab with one cell.
        QCOMPARE(clip.cellWidth(), 21);
        QCOMPARE(clip.cellHeight(), 21);
        for (int cell = 0; cell < 4; ++cell) {
            const QImage picture = clip.GraphicCell(cell).toImage();
            if (strip == 3 && cell == 3) {
                QCOMPARE(picture, PictureClip::captionGlyphs(1).GraphicCell(3).toImage());
                continue;
            }
            // QImage equality compares pixels, so contains finds any earlier cell with the same
            // picture.
            QVERIFY(!seen.contains(picture));
            seen.append(picture);
        }
    }
}

void XptopbuttonsTest::timerRunsFromCreationUntilFirstTickOutside()
{
    // The pointer is inside at creation, so the first tick must leave the timer running.
    PointerSteps::pointer() = QPoint(10, 10);
    // This button is never shown or placed: the timer runs from construction, not from show.
    auto* button = new xptopbuttons(m_host.get());
    QSignalSpy outs(button, &xptopbuttons::MouseOut);
    QVERIFY(PointerSteps::timerRunning(button));
    QVERIFY(PointerSteps::awaitTick(button));
    QVERIFY(PointerSteps::timerRunning(button)); // the pointer is over it
    QCOMPARE(outs.count(), 0);
    // x = 22 is past the inside band, which counts x = 21 as inside (see the pointerSequences
    // rows). The next tick therefore raises MouseOut and stops the timer.
    PointerSteps::pointer() = QPoint(22, 10);
    QVERIFY(PointerSteps::awaitTick(button));
    QVERIFY(!PointerSteps::timerRunning(button));
    QCOMPARE(outs.count(), 1);
    // Waiting one more tick interval shows that a stopped timer raises nothing further.
    QVERIFY(PointerSteps::awaitTick(button)); // the time of one more tick: no second MouseOut
    QCOMPARE(outs.count(), 1);
}

void XptopbuttonsTest::pointerSequences_data()
{
    // A step is "move|press|release|dblclick x y none|left|right|both", "tick x y", "stream x y
    // buttons" (a move every 4 ms, going by its row) or "disable". face is the final cell, and the
    // strip is always 0. events lists the expected m_log lines, where the button field is 1 for
    // left, 2 for right and 3 for both.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("face");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("timer");

    // A move with no button shows the hover cell and starts the leave timer.
    QTest::newRow("move inside, no button") << QStringList{"move 10 10 none"} << 1
                                            << QStringList{"MouseMove 0 0 10 10 @0"} << true;
    QTest::newRow("move inside, left button alone") << QStringList{"move 10 10 left"} << 2
                                                    << QStringList{"MouseMove 1 0 10 10 @0"} << true;
    QTest::newRow("move inside, left and right") << QStringList{"move 10 10 both"} << 1
                                                 << QStringList{"MouseMove 3 0 10 10 @0"} << true;
    // The log shows @2 at MouseDown itself, so the pressed picture is drawn before the event is
    // raised.
    QTest::newRow("press shows the pressed cell first") << QStringList{"press 10 10 left"} << 2
                                                        << QStringList{"MouseDown 1 0 10 10 @2"} << false;
    QTest::newRow("press and release")
        << QStringList{"press 10 10 left", "release 10 10 left"} << 0
        << QStringList{"MouseDown 1 0 10 10 @2", "MouseUp 1 0 10 10 @0", "Click"} << false;
    // The button is 21 pixels wide (x 0 to 20), yet x = 21 still counts as inside.
    QTest::newRow("move at x = 21 is inside") << QStringList{"move 21 10 none"} << 1
                                              << QStringList{"MouseMove 0 0 21 10 @0"} << true;
    QTest::newRow("move at y = 21 is inside") << QStringList{"move 10 21 none"} << 1
                                              << QStringList{"MouseMove 0 0 10 21 @0"} << true;
    // Outside the button: no event is raised and the cell stays 0, but the timer starts anyway.
    QTest::newRow("move at x = -1 only starts the timer") << QStringList{"move -1 10 none"} << 0 << QStringList{}
                                                          << true;
    QTest::newRow("leave tick at x = 21 stays inside")
        << QStringList{"move 10 10 none", "tick 21 10"} << 1 << QStringList{"MouseMove 0 0 10 10 @0"} << true;
    QTest::newRow("leave tick at y = 21 stays inside")
        << QStringList{"move 10 10 none", "tick 10 21"} << 1 << QStringList{"MouseMove 0 0 10 10 @0"} << true;
    // The tick at x = 22 is the first one outside, so MouseOut is raised and the picture returns
    // to cell 0.
    QTest::newRow("leave tick at x = 22")
        << QStringList{"move 10 10 none", "tick 22 10"} << 0 << QStringList{"MouseMove 0 0 10 10 @0", "MouseOut"}
        << false;
    QTest::newRow("right button") << QStringList{"press 10 10 right", "move 11 10 right"} << 1
                                  << QStringList{"MouseDown 2 0 10 10 @2", "MouseMove 2 0 11 10 @2"} << true;
    QTest::newRow("right click raises no Click")
        << QStringList{"press 10 10 right", "release 10 10 right"} << 0
        << QStringList{"MouseDown 2 0 10 10 @2", "MouseUp 2 0 10 10 @0"} << false;
    // Moves outside while the left button is held raise no MouseMove; only the tick reports
    // MouseOut.
    QTest::newRow("drag out, tick outside")
        << QStringList{"press 10 10 left", "move 30 10 left", "tick 30 10"} << 0
        << QStringList{"MouseDown 1 0 10 10 @2", "MouseOut"} << false;
    QTest::newRow("drag out, moves every 4 ms: the leave still comes")
        << QStringList{"press 10 10 left", "stream 30 10 left"} << 0
        << QStringList{"MouseDown 1 0 10 10 @2", "MouseOut"} << false;
    // The timer stops at the first MouseOut, and the later outside move restarts it, so a second
    // MouseOut follows.
    QTest::newRow("drag out: each move outside restarts the timer")
        << QStringList{"press 10 10 left", "move 30 10 left", "tick 30 10", "move 31 10 left", "tick 31 10"} << 0
        << QStringList{"MouseDown 1 0 10 10 @2", "MouseOut", "MouseOut"} << false;
    QTest::newRow("drag out, release outside: no Click")
        << QStringList{"press 10 10 left", "move 30 10 left", "tick 30 10", "release 30 10 left"} << 0
        << QStringList{"MouseDown 1 0 10 10 @2", "MouseOut", "MouseUp 1 0 30 10 @0"} << false;
    // Coming back inside with the button still held logs MouseMove at cell 0, and the timer is
    // left running.
    QTest::newRow("drag out and back")
        << QStringList{"press 10 10 left", "move 30 10 left", "tick 30 10", "move 10 10 left", "release 10 10 left"}
        << 0
        << QStringList{"MouseDown 1 0 10 10 @2", "MouseOut", "MouseMove 1 0 10 10 @0", "MouseUp 1 0 10 10 @0",
                       "Click"}
        << true;
    // Only the left release completes a Click; the right press and release in between do not
    // cancel it.
    QTest::newRow("right button down and up while left is held: one Click")
        << QStringList{"press 10 10 left", "press 12 10 right", "release 12 10 right", "release 10 10 left"} << 0
        << QStringList{"MouseDown 1 0 10 10 @2", "MouseDown 2 0 12 10 @2", "MouseUp 2 0 12 10 @0",
                       "MouseUp 1 0 10 10 @0", "Click"}
        << false;
    // Unlike moves and ticks, the release treats x = 21 as outside, so no Click follows.
    QTest::newRow("release just past the right edge: no Click")
        << QStringList{"press 10 10 left", "release 21 10 left"} << 0
        << QStringList{"MouseDown 1 0 10 10 @2", "MouseUp 1 0 21 10 @0"} << false;
    // The double-click is logged as a second MouseDown, but its release raises no second Click.
    QTest::newRow("double-click clicks once")
        << QStringList{"press 10 10 left", "release 10 10 left", "dblclick 10 10 left", "release 10 10 left"} << 0
        << QStringList{"MouseDown 1 0 10 10 @2", "MouseUp 1 0 10 10 @0", "Click", "MouseDown 1 0 10 10 @2",
                       "MouseUp 1 0 10 10 @0"}
        << false;
    // While disabled, nothing is logged, the disabled cell shows and no timer starts.
    QTest::newRow("disabled raises nothing")
        << QStringList{"disable", "move 10 10 none", "press 10 10 left", "release 10 10 left"} << 3
        << QStringList{} << false;
    // Disabling while the timer runs still lets its tick raise MouseOut, and the disabled cell
    // stays shown.
    QTest::newRow("disabled with the timer on keeps the disabled cell")
        << QStringList{"move 10 10 none", "disable", "tick 30 10"} << 3
        << QStringList{"MouseMove 0 0 10 10 @0", "MouseOut"} << false;
}

void XptopbuttonsTest::pointerSequences()
{
    QFETCH(QStringList, steps);
    QFETCH(int, face);
    QFETCH(QStringList, events);
    QFETCH(bool, timer);

    // Every row starts from strip 0 at the normal cell, because the button's Value is never set
    // here.
    QCOMPARE(shownFace(m_button), (Face{0, 0}));
    // When run reports false, the row stops without the remaining checks.
    if (!PointerSteps::run(m_button, steps))
        return;
    QCOMPARE(m_log, events);
    QCOMPARE(shownFace(m_button), (Face{0, face}));
    QCOMPARE(PointerSteps::timerRunning(m_button), timer);
}

void XptopbuttonsTest::glyphsAsDrawn_data()
{
    QTest::addColumn<int>("value");
    // Only pure white counts as '#'; every other colour reads as '.'.
    QTest::addColumn<QStringList>("rows"); // columns and rows 5 to 15 of the normal face; '#' is the white glyph
    QTest::newRow("maximise") << 1
                              << QStringList{"###########", "###########", "###########", "#.........#",
                                             "#.........#", "#.........#", "#.........#", "#.........#",
                                             "#.........#", "#.........#", "###########"};
    QTest::newRow("minimise") << 2
                              << QStringList{"...........", "...........", "...........", "...........",
                                             "...........", "...........", "...........", "...........",
                                             "#######....", "#######....", "#######...."};
    // The rear window shows its whole title bar, its right side and the end
    // of its bottom edge; the front window hides the rest.
    QTest::newRow("restore") << 3
                             << QStringList{"...#######.", "...#######.", ".........#.", "#######..#.",
                                            "#######..#.", "#.....#..#.", "#.....####.", "#.....#....",
                                            "#.....#....", "#######....", "..........."};
}

void XptopbuttonsTest::glyphsAsDrawn()
{
    QFETCH(int, value);
    QFETCH(QStringList, rows);
    m_button->setValue(value);
    // The 11 by 11 square from (5, 5) to (15, 15), both ends included, is sampled row by row.
    const QImage shot = m_button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList shown;
    for (int y = 5; y <= 15; ++y) {
        QString row;
        for (int x = 5; x <= 15; ++x)
            row += shot.pixel(x, y) == qRgb(255, 255, 255) ? QLatin1Char('#') : QLatin1Char('.');
        shown << row;
    }
    QCOMPARE(shown, rows);
}

void XptopbuttonsTest::valueChoosesGlyph_data()
{
    QTest::addColumn<int>("value");
    // Values 0 to 3 each have a strip of their own; the strip index equals the value.
    for (int value = 0; value < 4; ++value)
        QTest::addRow("value %d", value) << value;
}

void XptopbuttonsTest::valueChoosesGlyph()
{
    QFETCH(int, value);
    m_button->setValue(value);
    QCOMPARE(m_button->Value(), value);
    // A new value shows that value's strip at the normal cell without any pointer step.
    QCOMPARE(shownFace(m_button), (Face{value, 0}));
    if (!PointerSteps::run(m_button, {"move 10 10 none"}))
        return;
    // Hovering changes only the cell; the strip chosen by the value is kept.
    QCOMPARE(shownFace(m_button), (Face{value, 1}));
}

void XptopbuttonsTest::otherValueKeepsGlyph()
{
    m_button->setValue(2);
    // A value outside 0 to 3 is stored and reported by both Value and the "Value" property, but
    // the picture keeps strip 2 from the last value in range; -1 behaves the same.
    m_button->setValue(7);
    QCOMPARE(m_button->Value(), 7);
    QCOMPARE(m_button->property("Value").toInt(), 7);
    QCOMPARE(shownFace(m_button), (Face{2, 0}));
    m_button->setValue(-1);
    QCOMPARE(shownFace(m_button), (Face{2, 0}));
}

void XptopbuttonsTest::storedValueIsReadWithoutRefresh()
{
    PropertyBag layout;
    // The key is written in lower case, and ReadProperties still finds it, as propertiesRoundTrip
    // shows with a bag written in lower case and read under "Value".
    layout.write(QStringLiteral("value"), 2, 0);
    auto* minimise = new xptopbuttons(m_host.get());
    minimise->ReadProperties(layout);
    QCOMPARE(minimise->Value(), 2);
    // Reading properties alone leaves the picture on strip 0 until the button is shown.
    QCOMPARE(shownFace(minimise).strip, 0); // not refreshed until shown
    minimise->show();
    QCOMPARE(shownFace(minimise), (Face{2, 0}));

    PropertyBag seven;
    seven.write(QStringLiteral("Value"), 7, 0);
    auto* other = new xptopbuttons(m_host.get());
    other->ReadProperties(seven);
    other->show();
    QCOMPARE(other->Value(), 7);
    // Value 7 is kept, but it selects no strip, so the initial strip 0 stays.
    QCOMPARE(shownFace(other), (Face{0, 0}));
}

void XptopbuttonsTest::enabledShowsNormalOrDisabledCell()
{
    m_button->setValue(2);
    if (!PointerSteps::run(m_button, {"move 10 10 none"}))
        return;
    // Disabling replaces the hover cell with the disabled cell of the same strip. Enabling again
    // returns to the normal cell, not the hover cell, even though the pointer has not left.
    m_button->setEnabled(false);
    QCOMPARE(shownFace(m_button), (Face{2, 3}));
    m_button->setEnabled(true);
    QCOMPARE(shownFace(m_button), (Face{2, 0}));
    QCOMPARE(m_log.count(), 1); // the move; Enabled raises nothing
}

void XptopbuttonsTest::alwaysTwentyOnePixelsSquare_data()
{
    QTest::addColumn<QRect>("asked");
    // Whatever geometry is asked for, the position is honoured and the size stays 21 by 21,
    // whether the request is larger, wider or smaller.
    QTest::newRow("315 x 500 twips") << QRect(10, 10, 21, 33);
    QTest::newRow("wide") << QRect(0, 0, 80, 21);
    QTest::newRow("small") << QRect(4, 4, 5, 5);
}

void XptopbuttonsTest::alwaysTwentyOnePixelsSquare()
{
    QFETCH(QRect, asked);
    m_button->setGeometry(asked);
    QCOMPARE(m_button->size(), QSize(21, 21));
    QCOMPARE(m_button->pos(), asked.topLeft());
    // resize is checked separately from setGeometry, since the two are separate ways to change the
    // size.
    m_button->resize(asked.size());
    QCOMPARE(m_button->size(), QSize(21, 21));
}

void XptopbuttonsTest::propertiesRoundTrip()
{
    PropertyBag defaults;
    auto* fresh = new xptopbuttons(m_host.get());
    fresh->InitProperties();
    fresh->WriteProperties(defaults);
    // A freshly initialised button writes no keys, so only values that differ from the defaults
    // are stored.
    QCOMPARE(defaults.keys(), QStringList{});

    m_button->setValue(2);
    m_button->setEnabled(false);
    PropertyBag bag;
    m_button->WriteProperties(bag);
    QCOMPARE(bag.keys(), (QStringList{"value", "enabled"}));

    auto* copy = new xptopbuttons(m_host.get());
    copy->ReadProperties(bag);
    // Reading asks for "Value" and then "Enabled", while writing used lower-case keys, so the bag
    // must match keys without regard to letter case.
    QCOMPARE(bag.readOrder(), (QStringList{"Value", "Enabled"}));
    QCOMPARE(copy->Value(), 2);
    QVERIFY(!copy->isEnabled());
    PropertyBag again;
    copy->WriteProperties(again);
    // Writing from the copy gives the same keys as the bag it was read from.
    QCOMPARE(again.keys(), bag.keys());
}

void XptopbuttonsTest::accessibleAsPushButton_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("close") << 0 << QStringLiteral("关闭");
    QTest::newRow("minimise") << 2 << QStringLiteral("最小化");
}

void XptopbuttonsTest::accessibleAsPushButton()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    m_button->setValue(value);
    // QTEST_MAIN's QApplication lets Qt build the accessible interface for the widget.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QSignalSpy clicks(m_button, &xptopbuttons::Click);
    // The press action raises Click once while enabled; after setEnabled(false), the same action
    // raises nothing.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 1);
    m_button->setEnabled(false);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 1);
}

// QTEST_MAIN creates the QApplication that the widgets and accessibility need. The moc include is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(XptopbuttonsTest)
#include "xptopbuttons_test.moc"

/*
 * Checks xpcmdbutton, a button that paints one of five faces from PictureClip::buttonFaces() and
 * shows its caption in a child widget named "lbl". Each test gets a 105 x 33 button in a fresh
 * host window; init has PointerSteps record the button's signals into m_log, with shownCell as the
 * probe that the "@N" suffixes of expected lines are compared against. Pointer tests play short
 * scripts through PointerSteps::run and compare the log, the final face and whether the button's
 * timer runs; placedOnCaption rewrites expected positions for events that land on the caption.
 * Other tests cover caption text, centring and colour, the enabled state, keys and access keys,
 * property storage, accessibility and font coverage.
 */
#include "PointerSteps.h"

#include "controls/CaptionLabel.h"
#include "controls/PictureClip.h"
#include "controls/PropertyBag.h"
#include "controls/xpcmdbutton.h"
#include "platform/DeskApplication.h"
#include "support/ShownCaption.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Which of the five faces the button shows: the colours down its left and
// right border columns are found in exactly one cell of the strip.
int shownCell(QWidget* button)
{
    // Converted to RGB32 so pixel values compare directly with the cell's, whatever format grab
    // returns.
    const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Column 1 and column width - 2 at mid-height lie on the stretched side edges just inside the
    // outer border, where the faces differ.
    const QRgb left = shot.pixel(1, shot.height() / 2);
    const QRgb right = shot.pixel(shot.width() - 2, shot.height() / 2);
    int found = -1;
    for (int n = 0; n < 5; ++n) {
        const QImage cell = PictureClip::buttonFaces().GraphicCell(n).toImage().convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> leftColours, rightColours;
        // Rows 3 to 17 are the cell body between its 3-row top and bottom corners, and columns 1
        // and 16 of the 18-pixel-wide cell match the two columns sampled from the button.
        for (int y = 3; y < 18; ++y) {
            leftColours.insert(cell.pixel(1, y));
            rightColours.insert(cell.pixel(16, y));
        }
        // A face counts only if both sampled colours occur in its columns; -1 is returned when no
        // face matches.
        if (leftColours.contains(left) && rightColours.contains(right)) {
            if (found != -1)
                return -2; // the strip no longer tells these faces apart
            found = n;
        }
    }
    return found;
}

// The caption's place depends on the font, so expected events name their
// positions relative to it: "~N" is the button's pixel N in the caption's own
// pixels (X in the fourth word, Y in the fifth), "cx" and "cy" are the
// caption's left and top.
QStringList placedOnCaption(const QStringList& events, const QWidget* caption)
{
    QStringList placed;
    for (const QString& event : events) {
        // Events are split on single spaces, so in "MouseDown 1 0 ~52 ~16 @0" words 3 and 4 are X
        // and Y. With the caption's left at 30, "~52" becomes 22.
        QStringList word = event.split(QLatin1Char(' '));
        // qMin keeps the loop off short events such as "Click" or "MouseOut", whose words end
        // before index 3.
        for (int i = 3; i < qMin(5, int(word.size())); ++i) {
            const int origin = i == 3 ? caption->x() : caption->y();
            if (word[i].startsWith(QLatin1Char('~')))
                word[i] = QString::number(word[i].mid(1).toInt() - origin);
            else if (word[i] == QLatin1String(i == 3 ? "cx" : "cy"))
                word[i] = QString::number(origin);
        }
        placed << word.join(QLatin1Char(' '));
    }
    return placed;
}

} // namespace

class XpcmdbuttonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pointerSequences_data();
    void pointerSequences();
    void nineSliceKeepsCornersAndStretchesEdges_data();
    void nineSliceKeepsCornersAndStretchesEdges();
    void stateChoosesRestingFace();
    void highlightedFaceReturnsAfterPointerLeaves();
    void captionReadsBackExactly_data();
    void captionReadsBackExactly();
    void captionIsCentred();
    void captionWiderThanButtonPaintsNoPointerOverFace();
    void moveOverCaptionReportsCaptionPosition();
    void clickOnCaptionCounts();
    void rightClickIsNoClick();
    void enabledSetsFaceAndCaptionColour();
    void captionColourFollowsEnabledUnderAStyleSheet_data();
    void captionColourFollowsEnabledUnderAStyleSheet();
    void keysPassThroughAndNeverClick();
    void accessKeyClicksOnlyWhileEnabled();
    void captionDefaultsToInstanceName();
    void propertiesRoundTrip();
    void defaultsAreNotStored();
    void storedHighlightShowsFromFirstPaint();
    void accessibleAsPushButton();
    void layoutFontsCarryChineseGlyphs_data();
    void layoutFontsCarryChineseGlyphs();

private:
    std::unique_ptr<QWidget> m_host;
    xpcmdbutton* m_button = nullptr;
    QStringList m_log;
};

void XpcmdbuttonTest::initTestCase()
{
    // Installed once for the whole run, before any button exists, so every font a test names
    // resolves through the same substitutes, including the families in
    // layoutFontsCarryChineseGlyphs.
    DeskApplication::installFontSubstitutes();
    PointerSteps::installProbe();
}

void XpcmdbuttonTest::init()
{
    m_host = std::make_unique<QWidget>();
    m_host->resize(300, 200);
    m_button = new xpcmdbutton(m_host.get());
    m_button->setObjectName(QStringLiteral("xpcmdbutton1"));
    // The pointer rows are written for this size: their edge cases sit at x 105 and y 33.
    m_button->setGeometry(20, 20, 105, 33);
    m_button->setCaption(QStringLiteral("确定"));
    m_log.clear();
    // Each signal the button raises is appended to m_log with the face shownCell reports at that
    // moment.
    PointerSteps::record(m_button, &m_log, [this] { return shownCell(m_button); });
    // Resets the pointer position PointerSteps keeps to (5, 5), inside the button.
    PointerSteps::pointer() = QPoint(5, 5);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void XpcmdbuttonTest::cleanup()
{
    // Destroying the host also deletes the button, its caption and any controls a test added.
    m_host.reset();
}

void XpcmdbuttonTest::pointerSequences_data()
{
    // Each row gives a pointer script, the face expected at its end, the expected log and whether
    // the timer should still be running. Faces are numbered 0 resting, 1 pressed, 2 disabled, 3
    // pointer over and 4 highlighted, as stateChoosesRestingFace shows; log words are buttons,
    // shift, X, Y and the face tag.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("face");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("timer");

    // Any move inside starts the timer; only the left button held alone shows the pressed face, so
    // both buttons together show pointer over.
    QTest::newRow("move inside, no button") << QStringList{"move 10 5 none"} << 3
                                            << QStringList{"MouseMove 0 0 10 5 @0"} << true;
    QTest::newRow("move inside, left button alone") << QStringList{"move 10 5 left"} << 1
                                                    << QStringList{"MouseMove 1 0 10 5 @0"} << true;
    QTest::newRow("move inside, left and right") << QStringList{"move 10 5 both"} << 3
                                                 << QStringList{"MouseMove 3 0 10 5 @0"} << true;
    QTest::newRow("press") << QStringList{"press 10 5 left"} << 1 << QStringList{"MouseDown 1 0 10 5 @0"} << false;
    QTest::newRow("press and release")
        << QStringList{"press 10 5 left", "release 10 5 left"} << 0
        << QStringList{"MouseDown 1 0 10 5 @0", "MouseUp 1 0 10 5 @1", "Click"} << false;
    QTest::newRow("release over the button shows the resting face")
        << QStringList{"move 10 5 none", "press 10 5 left", "release 10 5 left"} << 0
        << QStringList{"MouseMove 0 0 10 5 @0", "MouseDown 1 0 10 5 @3", "MouseUp 1 0 10 5 @1", "Click"} << true;
    // The edges are inclusive: x equal to the width or y equal to the height still counts as
    // inside, while -1 and width + 1 (the leave-tick rows) are outside.
    QTest::newRow("move at x = width is inside") << QStringList{"move 105 5 none"} << 3
                                                 << QStringList{"MouseMove 0 0 105 5 @0"} << true;
    QTest::newRow("move at y = height is inside") << QStringList{"move 10 33 none"} << 3
                                                  << QStringList{"MouseMove 0 0 10 33 @0"} << true;
    // A move at x -1 raises nothing and keeps face 0, yet still starts the timer.
    QTest::newRow("move at x = -1 only starts the timer") << QStringList{"move -1 5 none"} << 0 << QStringList{}
                                                          << true;
    QTest::newRow("leave tick at x = width stays inside")
        << QStringList{"move 10 5 none", "tick 105 5"} << 3 << QStringList{"MouseMove 0 0 10 5 @0"} << true;
    QTest::newRow("leave tick at y = height stays inside")
        << QStringList{"move 10 5 none", "tick 10 33"} << 3 << QStringList{"MouseMove 0 0 10 5 @0"} << true;
    // Only a tick from outside raises MouseOut, returns to face 0 and stops the timer.
    QTest::newRow("leave tick at x = width + 1")
        << QStringList{"move 10 5 none", "tick 106 5"} << 0 << QStringList{"MouseMove 0 0 10 5 @0", "MouseOut"}
        << false;
    QTest::newRow("leave tick at x = -1") << QStringList{"move 10 5 none", "tick -1 5"} << 0
                                          << QStringList{"MouseMove 0 0 10 5 @0", "MouseOut"} << false;
    // The right button raises MouseDown with code 2 but shows pointer over, not the pressed face.
    QTest::newRow("right button presses, moving with it shows pointer over")
        << QStringList{"press 10 5 right", "move 11 5 right"} << 3
        << QStringList{"MouseDown 2 0 10 5 @0", "MouseMove 2 0 11 5 @1"} << true;
    QTest::newRow("right click raises no Click")
        << QStringList{"press 10 5 right", "release 10 5 right"} << 0
        << QStringList{"MouseDown 2 0 10 5 @0", "MouseUp 2 0 10 5 @1"} << false;
    // With the left button held a move outside raises no MouseMove; the pressed face stays until
    // the timer's tick notices the pointer has left.
    QTest::newRow("drag out keeps the pressed face until the tick")
        << QStringList{"press 10 5 left", "move 120 5 left"} << 1 << QStringList{"MouseDown 1 0 10 5 @0"} << true;
    QTest::newRow("drag out, tick outside")
        << QStringList{"press 10 5 left", "move 120 5 left", "tick 120 5"} << 0
        << QStringList{"MouseDown 1 0 10 5 @0", "MouseOut"} << false;
    // Even when moves arrive every 4 ms and the timer never gets a quiet tick, MouseOut still
    // comes.
    QTest::newRow("drag out, moves every 4 ms: the leave still comes")
        << QStringList{"press 10 5 left", "stream 120 5 left"} << 0
        << QStringList{"MouseDown 1 0 10 5 @0", "MouseOut"} << false;
    // After MouseOut a move back over the button raises MouseMove again and brings back the
    // pressed face.
    QTest::newRow("drag out and back")
        << QStringList{"press 10 5 left", "move 120 5 left", "tick 120 5", "move 10 5 left"} << 1
        << QStringList{"MouseDown 1 0 10 5 @0", "MouseOut", "MouseMove 1 0 10 5 @0"} << true;
    QTest::newRow("drag out and back, release")
        << QStringList{"press 10 5 left", "move 120 5 left", "tick 120 5", "move 10 5 left", "release 10 5 left"}
        << 0 << QStringList{"MouseDown 1 0 10 5 @0", "MouseOut", "MouseMove 1 0 10 5 @0", "MouseUp 1 0 10 5 @1", "Click"}
        << true;
    // A release outside still raises MouseUp with the outside position but no Click, and the timer
    // keeps running.
    QTest::newRow("release outside raises no Click")
        << QStringList{"press 10 5 left", "move 120 5 left", "release 120 5 left"} << 0
        << QStringList{"MouseDown 1 0 10 5 @0", "MouseUp 1 0 120 5 @1"} << true;
    // Click follows only the left release; the right press and release in between are logged and
    // raise nothing else.
    QTest::newRow("right button down and up while left is held: one Click")
        << QStringList{"press 10 5 left", "press 12 5 right", "release 12 5 right", "release 10 5 left"} << 0
        << QStringList{"MouseDown 1 0 10 5 @0", "MouseDown 2 0 12 5 @1", "MouseUp 2 0 12 5 @1",
                       "MouseUp 1 0 10 5 @0", "Click"}
        << false;
    // With the right button held a left click raises Click straight after its own MouseUp, before
    // the right button's MouseUp.
    QTest::newRow("left click while right is held")
        << QStringList{"press 10 5 right", "press 12 5 left", "release 12 5 left", "release 10 5 right"} << 0
        << QStringList{"MouseDown 2 0 10 5 @0", "MouseDown 1 0 12 5 @1", "MouseUp 1 0 12 5 @1", "Click",
                       "MouseUp 2 0 10 5 @0"}
        << false;
    // The caption "确定" covers the middle of the button, (52, 16), but not
    // (90, 16) or (10, 5).
    QTest::newRow("press on the caption, release elsewhere on the button")
        << QStringList{"press 52 16 left", "release 90 16 left"} << 0
        << QStringList{"MouseDown 1 0 ~52 ~16 @0", "MouseUp 1 0 ~90 ~16 @1", "Click"} << false;
    // Events of a press that lands on the caption are reported in the caption's own pixels, even a
    // release over the bare button; dragging out raises nothing and keeps the pressed face.
    QTest::newRow("press on the caption, drag out: pressed face, nothing raised")
        << QStringList{"press 52 16 left", "move 120 16 left"} << 1
        << QStringList{"MouseDown 1 0 ~52 ~16 @0"} << true;
    // Coming back, a move over the bare surface reports button pixels, but a move over the caption
    // reports the caption's left and top rather than the pointer; the release again uses caption
    // pixels.
    QTest::newRow("press on the caption, drag out and back over the surface and the caption")
        << QStringList{"press 52 16 left", "move 120 16 left", "tick 120 16", "move 90 16 left", "move 52 16 left",
                       "release 52 16 left"}
        << 0
        << QStringList{"MouseDown 1 0 ~52 ~16 @0", "MouseOut", "MouseMove 1 0 90 16 @0", "MouseMove 1 0 cx cy @1",
                       "MouseUp 1 0 ~52 ~16 @1", "Click"}
        << true;
    // A press on the bare button keeps button pixels even when the release lands on the caption.
    QTest::newRow("press on the button, release on the caption")
        << QStringList{"press 10 5 left", "release 52 16 left"} << 0
        << QStringList{"MouseDown 1 0 10 5 @0", "MouseUp 1 0 52 16 @1", "Click"} << false;
    // After a press on the caption, a release at button x 105 raises no Click, although a move at
    // x 105 counts as inside.
    QTest::newRow("press on the caption, release just past the right edge")
        << QStringList{"press 52 16 left", "release 105 16 left"} << 0
        << QStringList{"MouseDown 1 0 ~52 ~16 @0", "MouseUp 1 0 ~105 ~16 @1"} << false;
    // The second press arrives as a double-click event; it is logged as a MouseDown but its
    // release raises no second Click.
    QTest::newRow("double-click clicks once")
        << QStringList{"press 10 5 left", "release 10 5 left", "dblclick 10 5 left", "release 10 5 left"} << 0
        << QStringList{"MouseDown 1 0 10 5 @0", "MouseUp 1 0 10 5 @1", "Click", "MouseDown 1 0 10 5 @0",
                       "MouseUp 1 0 10 5 @1"}
        << false;
    // While disabled nothing is logged, the disabled face shows and no timer starts.
    QTest::newRow("disabled raises nothing")
        << QStringList{"disable", "move 10 5 none", "press 10 5 left", "release 10 5 left", "move 10 5 left"} << 2
        << QStringList{} << false;
    // Disabling with the timer running still lets the first tick outside raise one MouseOut; the
    // second tick raises nothing and the timer has stopped.
    QTest::newRow("disabled with the timer on: one MouseOut")
        << QStringList{"move 10 5 none", "disable", "tick 120 5", "tick 120 5"} << 2
        << QStringList{"MouseMove 0 0 10 5 @0", "MouseOut"} << false;
    QTest::newRow("enabled again") << QStringList{"disable", "enable", "move 10 5 none"} << 3
                                   << QStringList{"MouseMove 0 0 10 5 @0"} << true;
}

void XpcmdbuttonTest::pointerSequences()
{
    QFETCH(QStringList, steps);
    QFETCH(int, face);
    QFETCH(QStringList, events);
    QFETCH(bool, timer);

    // The caption's place depends on the font, so these checks confirm that the points the rows
    // rely on, (52, 16) on the caption and (90, 16) and (10, 5) off it, hold before any step runs.
    auto* caption = m_button->findChild<QWidget*>(QStringLiteral("lbl"));
    QVERIFY(caption->geometry().contains(52, 16));
    QVERIFY(!caption->geometry().contains(90, 16) && !caption->geometry().contains(10, 5));
    // Every row starts from the resting face and a stopped timer.
    QCOMPARE(shownCell(m_button), 0);
    QVERIFY(!PointerSteps::timerRunning(m_button));
    if (!PointerSteps::run(m_button, steps))
        return;
    // Expected lines are converted to the caption's current geometry before comparing.
    QCOMPARE(m_log, placedOnCaption(events, caption));
    QCOMPARE(shownCell(m_button), face);
    QCOMPARE(PointerSteps::timerRunning(m_button), timer);
}

void XpcmdbuttonTest::nineSliceKeepsCornersAndStretchesEdges_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("49 x 25") << QSize(49, 25);
    QTest::newRow("113 x 41") << QSize(113, 41);
    // 18 x 21 is the cell's own size, where nothing needs stretching.
    QTest::newRow("cell size") << QSize(18, 21);
}

void XpcmdbuttonTest::nineSliceKeepsCornersAndStretchesEdges()
{
    QFETCH(QSize, size);
    // Without a caption no label covers the pixels being compared.
    m_button->setCaption(QString());
    m_button->resize(size);
    const QImage shot = m_button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Cell 0 is the resting face a fresh button shows.
    const QImage cell = PictureClip::buttonFaces().GraphicCell(0).toImage().convertToFormat(QImage::Format_RGB32);
    const int w = size.width(), h = size.height();

    // The 3 x 3 corners are copied pixel for pixel.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            QCOMPARE(shot.pixel(x, y), cell.pixel(x, y));
            QCOMPARE(shot.pixel(w - 3 + x, y), cell.pixel(15 + x, y));
            QCOMPARE(shot.pixel(x, h - 3 + y), cell.pixel(x, 18 + y));
            QCOMPARE(shot.pixel(w - 3 + x, h - 3 + y), cell.pixel(15 + x, 18 + y));
        }
    }
    // The top and bottom edges stretch across: every row keeps its colour.
    for (int x = 3; x < w - 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            QCOMPARE(shot.pixel(x, y), cell.pixel(3, y));
            QCOMPARE(shot.pixel(x, h - 3 + y), cell.pixel(3, 18 + y));
        }
    }
    // The sides stretch down: the first and last body rows come from the
    // first and last rows of the cell's body.
    QCOMPARE(shot.pixel(0, 3), cell.pixel(0, 3));
    QCOMPARE(shot.pixel(1, 3), cell.pixel(1, 3));
    QCOMPARE(shot.pixel(1, h - 4), cell.pixel(1, 17));
    QCOMPARE(shot.pixel(w - 2, h - 4), cell.pixel(16, 17));
}

void XpcmdbuttonTest::stateChoosesRestingFace()
{
    // State starts at 0; any nonzero value shows the highlighted face, and 2 is kept and read back
    // as given, through both State() and the "State" property. Disabling shows the disabled face
    // over the highlight and enabling restores it.
    QCOMPARE(m_button->State(), 0);
    m_button->setState(1);
    QCOMPARE(shownCell(m_button), 4);
    m_button->setState(0);
    QCOMPARE(shownCell(m_button), 0);
    m_button->setState(1);
    m_button->setState(2);
    QCOMPARE(m_button->State(), 2);
    QCOMPARE(shownCell(m_button), 4);
    QCOMPARE(m_button->property("State").toInt(), 2);
    m_button->setEnabled(false);
    QCOMPARE(shownCell(m_button), 2);
    m_button->setEnabled(true);
    QCOMPARE(shownCell(m_button), 4);
}

void XpcmdbuttonTest::highlightedFaceReturnsAfterPointerLeaves()
{
    m_button->setState(1);
    if (!PointerSteps::run(m_button, {"move 10 5 none"}))
        return;
    // With State 1 the pointer over face still shows while the pointer is inside.
    QCOMPARE(shownCell(m_button), 3);
    if (!PointerSteps::run(m_button, {"tick 200 5"}))
        return;
    // A tick at x 200, outside, brings back the highlighted face rather than the resting one.
    QCOMPARE(shownCell(m_button), 4);
}

void XpcmdbuttonTest::captionReadsBackExactly_data()
{
    QTest::addColumn<QString>("caption");
    // The caption must come back exactly as set: runs of blanks, leading and trailing blanks, the
    // "&" marker and the empty string.
    QTest::newRow("three blanks") << QStringLiteral("确   定");
    QTest::newRow("six blanks") << QStringLiteral("借      出");
    QTest::newRow("access key") << QStringLiteral("借书(&S)..");
    QTest::newRow("leading and trailing blanks") << QStringLiteral(" 查  询 ");
    QTest::newRow("empty") << QString();
}

void XpcmdbuttonTest::captionReadsBackExactly()
{
    QFETCH(QString, caption);
    m_button->setCaption(caption);
    QCOMPARE(m_button->Caption(), caption);
    QCOMPARE(m_button->property("Caption").toString(), caption);
}

void XpcmdbuttonTest::captionIsCentred()
{
    auto* label = m_button->findChild<QWidget*>(QStringLiteral("lbl"));
    for (const QString& caption : {QStringLiteral("确定"), QStringLiteral("借      出"), QStringLiteral("图书录入")}) {
        m_button->setCaption(caption);
        QVERIFY(label->width() > 0);
        // Centred means both margins differ by at most one pixel: for a 105-wide button and a
        // 40-wide label at x 32, 64 + 40 - 105 = -1.
        QVERIFY(qAbs(label->x() * 2 + label->width() - m_button->width()) <= 1);
        QVERIFY(qAbs(label->y() * 2 + label->height() - m_button->height()) <= 1);
    }
    // A longer caption is wider, and a new size centres it again.
    const int shortWidth = label->width();
    m_button->setCaption(QStringLiteral("确   定确   定"));
    QVERIFY(label->width() > shortWidth);
    // Odd sizes force rounding when the margins are halved, and the label must be centred again
    // after the resize.
    m_button->resize(201, 41);
    QVERIFY(qAbs(label->x() * 2 + label->width() - 201) <= 1);
    QVERIFY(qAbs(label->y() * 2 + label->height() - 41) <= 1);
}

void XpcmdbuttonTest::captionWiderThanButtonPaintsNoPointerOverFace()
{
    m_button->resize(30, 21);
    m_button->setCaption(QStringLiteral("一个比按钮宽得多的标题"));
    auto* label = m_button->findChild<QWidget*>(QStringLiteral("lbl"));
    // The caption is wider than the 30-pixel button, so the label starts left of it.
    QVERIFY(label->x() < 0);
    // A move sent to the wide caption raises no MouseMove but does start the timer, which is
    // checked below.
    PointerSteps::sendMouse(label, QEvent::MouseMove, QPointF(40, 5), Qt::NoButton, Qt::NoButton);
    QCOMPARE(m_log, QStringList{});
    label->hide(); // the wide caption covers the pixels that tell the faces apart
    QCOMPARE(shownCell(m_button), 0);
    QVERIFY(PointerSteps::timerRunning(m_button));
}

void XpcmdbuttonTest::moveOverCaptionReportsCaptionPosition()
{
    auto* label = m_button->findChild<QWidget*>(QStringLiteral("lbl"));
    // A non-negative left and top make the reported position unambiguous.
    QVERIFY(label->x() >= 0 && label->y() >= 0);
    PointerSteps::sendMouse(label, QEvent::MouseMove, QPointF(3, 4), Qt::NoButton, Qt::LeftButton);
    // A move over the caption reports the caption's top-left in button pixels, not the pointer,
    // and with the left button held shows the pressed face.
    QCOMPARE(m_log, QStringList{QStringLiteral("MouseMove 1 0 %1 %2 @0").arg(label->x()).arg(label->y())});
    QCOMPARE(shownCell(m_button), 1);
}

void XpcmdbuttonTest::clickOnCaptionCounts()
{
    auto* label = m_button->findChild<QWidget*>(QStringLiteral("lbl"));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 3));
    // A click on the caption is logged in caption pixels, raises Click and leaves the resting
    // face.
    QCOMPARE(m_log, (QStringList{"MouseDown 1 0 2 3 @0", "MouseUp 1 0 2 3 @1", "Click"}));
    QCOMPARE(shownCell(m_button), 0);

    // Through the window, as a person clicks the middle of the button.
    QSignalSpy clicks(m_button, &xpcmdbutton::Click);
    // Sent to the window handle, the click is routed by position to whatever covers the button's
    // centre, here the caption.
    QTest::mouseClick(m_host->windowHandle(), Qt::LeftButton, {}, m_button->geometry().center());
    QCOMPARE(clicks.count(), 1);
}

// The desk's windows carry style sheets. Under one, Qt's style-sheet style
// keeps the palette a control had when the window's flags were set and puts
// it back when the control is first polished, at the first show: the caption
// colour must hold whether Enabled changes before that show or after.
void XpcmdbuttonTest::captionColourFollowsEnabledUnderAStyleSheet_data()
{
    QTest::addColumn<bool>("beforeShow");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("switched off before the first show") << true << false;
    QTest::newRow("switched off and on before the first show") << true << true;
    QTest::newRow("switched off once shown") << false << false;
    QTest::newRow("switched off and on once shown") << false << true;
}

void XpcmdbuttonTest::captionColourFollowsEnabledUnderAStyleSheet()
{
    QFETCH(bool, beforeShow);
    QFETCH(bool, enabled);
    // The button is created as the window's child and is deleted with it when the test returns.
    QWidget window;
    window.setObjectName(QStringLiteral("host"));
    window.setStyleSheet(QStringLiteral("QWidget#host { background-color: #ffffc0; }"));
    auto* button = new xpcmdbutton(&window);
    button->setGeometry(10, 10, 105, 33);
    button->setCaption(QStringLiteral("借书(&S).."));
    // As the desk's windows do once their controls stand, all switched on.
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Always disables first, so the rows with enabled true test the way back on.
    auto switchOver = [&] {
        button->setEnabled(false);
        if (enabled)
            button->setEnabled(true);
    };
    if (beforeShow)
        switchOver();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!beforeShow)
        switchOver();
    // shownCaptionPen reads the pen the caption is drawn with; black when enabled and the disabled
    // colour used throughout this file otherwise.
    QCOMPARE(shownCaptionPen(button), enabled ? QColor(0, 0, 0) : QColor(161, 161, 146));
    window.hide();
    // A second show must keep the colour as well.
    window.show();
    QCOMPARE(shownCaptionPen(button), enabled ? QColor(0, 0, 0) : QColor(161, 161, 146));
}

void XpcmdbuttonTest::rightClickIsNoClick()
{
    QSignalSpy clicks(m_button, &xpcmdbutton::Click);
    QTest::mouseClick(m_button, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 0);
}

void XpcmdbuttonTest::enabledSetsFaceAndCaptionColour()
{
    // Enabled drives both the caption pen and the face: disabled shows face 2 and ignores a left
    // click, enabling brings back black and face 0.
    QCOMPARE(shownCaptionPen(m_button), QColor(0, 0, 0));
    m_button->setEnabled(false);
    QVERIFY(!m_button->isEnabled());
    QCOMPARE(shownCaptionPen(m_button), QColor(161, 161, 146));
    QCOMPARE(shownCell(m_button), 2);
    QSignalSpy clicks(m_button, &xpcmdbutton::Click);
    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 0);
    m_button->setEnabled(true);
    QCOMPARE(shownCaptionPen(m_button), QColor(0, 0, 0));
    QCOMPARE(shownCell(m_button), 0);
}

void XpcmdbuttonTest::keysPassThroughAndNeverClick()
{
    QStringList keys;
    connect(m_button, &xpcmdbutton::KeyDown, this, [&](int code, int shift) { keys << QStringLiteral("KeyDown %1 %2").arg(code).arg(shift); });
    connect(m_button, &xpcmdbutton::KeyPress, this, [&](int ascii) { keys << QStringLiteral("KeyPress %1").arg(ascii); });
    connect(m_button, &xpcmdbutton::KeyUp, this, [&](int code, int shift) { keys << QStringLiteral("KeyUp %1 %2").arg(code).arg(shift); });
    // Space, Return and Escape are forwarded with their Qt key codes and character codes 32, 13
    // and 27, yet none of them clicks: m_log, which would hold a Click, stays empty and the
    // resting face stays.
    QTest::keyClick(m_button, Qt::Key_Space);
    QTest::keyClick(m_button, Qt::Key_Return);
    QTest::keyClick(m_button, Qt::Key_Escape);
    QCOMPARE(keys, (QStringList{QStringLiteral("KeyDown %1 0").arg(Qt::Key_Space), "KeyPress 32",
                                QStringLiteral("KeyUp %1 0").arg(Qt::Key_Space),
                                QStringLiteral("KeyDown %1 0").arg(Qt::Key_Return), "KeyPress 13",
                                QStringLiteral("KeyUp %1 0").arg(Qt::Key_Return),
                                QStringLiteral("KeyDown %1 0").arg(Qt::Key_Escape), "KeyPress 27",
                                QStringLiteral("KeyUp %1 0").arg(Qt::Key_Escape)}));
    QCOMPARE(m_log, QStringList{});
    QCOMPARE(shownCell(m_button), 0);
}

void XpcmdbuttonTest::accessKeyClicksOnlyWhileEnabled()
{
    auto* lend = m_button;
    lend->setCaption(QStringLiteral("借书(&S).."));
    auto* giveBack = new xpcmdbutton(m_host.get());
    giveBack->setGeometry(20, 80, 105, 33);
    giveBack->setCaption(QStringLiteral("还书(&R).."));
    giveBack->show();
    // Alt shortcuts go to the active window, so the host must be active before the keys are sent.
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    QSignalSpy lendClicks(lend, &xpcmdbutton::Click);
    QSignalSpy giveBackClicks(giveBack, &xpcmdbutton::Click);

    // Two buttons with different marked letters share a window; each Alt key clicks only its own
    // button.
    QTest::keyClick(m_host->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(lendClicks.count(), 1);
    QCOMPARE(giveBackClicks.count(), 0);
    QTest::keyClick(m_host->windowHandle(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(giveBackClicks.count(), 1);

    // A disabled button ignores its access key, and enabling it restores the key.
    lend->setEnabled(false);
    QTest::keyClick(m_host->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(lendClicks.count(), 1);
    lend->setEnabled(true);
    QTest::keyClick(m_host->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(lendClicks.count(), 2);

    // A new caption without "&" gives up the key; a plain S is no access key.
    lend->setCaption(QStringLiteral("借书"));
    QTest::keyClick(m_host->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(m_host->windowHandle(), Qt::Key_S);
    QCOMPARE(lendClicks.count(), 2);

    // The letter is shown underlined and the "&" itself is not shown.
    QCOMPARE(CaptionLabel::shownText(QStringLiteral("借书(&S)..")), QStringLiteral("借书(S).."));
    // "&&" shows a single "&" and marks no letter.
    QCOMPARE(CaptionLabel::shownText(QStringLiteral("A&&B")), QStringLiteral("A&B"));
}

void XpcmdbuttonTest::captionDefaultsToInstanceName()
{
    // With no caption set, Caption follows the object name; once a caption is set, renaming no
    // longer changes it.
    auto* fresh = new xpcmdbutton(m_host.get());
    fresh->setObjectName(QStringLiteral("cmdOK"));
    QCOMPARE(fresh->Caption(), QStringLiteral("cmdOK"));
    fresh->setCaption(QStringLiteral("确定"));
    fresh->setObjectName(QStringLiteral("cmdOther"));
    QCOMPARE(fresh->Caption(), QStringLiteral("确定"));
}

void XpcmdbuttonTest::propertiesRoundTrip()
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(7.5);
    m_button->setState(1);
    m_button->setEnabled(false);
    m_button->setCaption(QStringLiteral("借      出"));
    m_button->setFont(font);
    PropertyBag bag;
    m_button->WriteProperties(bag);
    // Only the four non-default values are written, under lower-case keys and in this order.
    QCOMPARE(bag.keys(), (QStringList{"state", "enabled", "caption", "font"}));

    auto* copy = new xpcmdbutton(m_host.get());
    copy->setObjectName(QStringLiteral("xpcmdbutton2"));
    copy->ReadProperties(bag);
    // ReadProperties asks for the same four values under capitalised names and in the same order,
    // as readOrder records.
    QCOMPARE(bag.readOrder(), (QStringList{"State", "Enabled", "Caption", "Font"}));
    QCOMPARE(copy->State(), 1);
    QVERIFY(!copy->isEnabled());
    QCOMPARE(copy->Caption(), QStringLiteral("借      出"));
    QCOMPARE(copy->font(), font);
    // The restored Enabled value must also set the caption colour.
    QCOMPARE(shownCaptionPen(copy), QColor(161, 161, 146));

    PropertyBag again;
    copy->WriteProperties(again);
    QCOMPARE(again.keys(), bag.keys());
    // "Caption" finds the value stored under "caption", so lookups in the bag ignore case.
    QCOMPARE(again.read(QStringLiteral("Caption"), QString()).toString(), QStringLiteral("借      出"));
}

void XpcmdbuttonTest::defaultsAreNotStored()
{
    auto* fresh = new xpcmdbutton(m_host.get());
    fresh->setObjectName(QStringLiteral("cmdOK"));
    // InitProperties gives the defaults: caption from the object name, enabled, and the parent's
    // font.
    fresh->InitProperties();
    QCOMPARE(fresh->Caption(), QStringLiteral("cmdOK"));
    QVERIFY(fresh->isEnabled());
    QCOMPARE(fresh->font(), m_host->font());
    PropertyBag bag;
    fresh->WriteProperties(bag);
    // A button holding only defaults writes nothing.
    QCOMPARE(bag.keys(), QStringList{});

    // Reading an empty layout gives the defaults.
    auto* loaded = new xpcmdbutton(m_host.get());
    loaded->setObjectName(QStringLiteral("cmdCancel"));
    // Every value missing from the bag falls back to its default, the caption to this button's own
    // object name.
    loaded->ReadProperties(bag);
    QCOMPARE(loaded->Caption(), QStringLiteral("cmdCancel"));
    QCOMPARE(loaded->State(), 0);
    QVERIFY(loaded->isEnabled());
    QCOMPARE(shownCaptionPen(loaded), QColor(0, 0, 0));
}

void XpcmdbuttonTest::storedHighlightShowsFromFirstPaint()
{
    PropertyBag layout;
    layout.write(QStringLiteral("state"), 1, 0); // layouts hold the keys in lower case
    auto* loaded = new xpcmdbutton(m_host.get());
    loaded->resize(60, 25);
    loaded->ReadProperties(layout);
    // No setState call follows the read, so the stored State alone must select the highlighted
    // face.
    QCOMPARE(shownCell(loaded), 4);
    PropertyBag written;
    loaded->WriteProperties(written);
    QCOMPARE(written.read(QStringLiteral("State"), 0).toInt(), 1);
}

void XpcmdbuttonTest::accessibleAsPushButton()
{
    m_button->setCaption(QStringLiteral("借书(&S).."));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    // The accessible name is the shown text, without the "&".
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("借书(S).."));
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy clicks(m_button, &xpcmdbutton::Click);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 1);
    m_button->setEnabled(false);
    // The press action clicks only while the button is enabled.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 1);
}

void XpcmdbuttonTest::layoutFontsCarryChineseGlyphs_data()
{
    QTest::addColumn<QString>("family");
    // The families layouts name; each must hold every character of the sample string once the
    // substitutes from initTestCase are in place.
    QTest::newRow("宋体") << QStringLiteral("宋体");
    QTest::newRow("新宋体") << QStringLiteral("新宋体");
    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif");
}

void XpcmdbuttonTest::layoutFontsCarryChineseGlyphs()
{
    QFETCH(QString, family);
    const QFont font(family, 9);
    const QFontMetrics metrics(font);
    for (const QChar glyph : QStringLiteral("确定借书还出查询录入账号设置"))
        QVERIFY2(metrics.inFont(glyph), qPrintable(QFontInfo(font).family()));
}

QTEST_MAIN(XpcmdbuttonTest)
#include "xpcmdbutton_test.moc"

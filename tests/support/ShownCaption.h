#pragma once

#include <QColor>

class xpcmdbutton;

// The pen a push button's caption is drawn with, read from the pixels the
// button shows (its face beneath, the caption on top): black, the switched-off
// grey RGB(161, 161, 146), or else the darkest pixel found. Small CJK glyphs
// rarely cover a whole pixel, so black shows as dark grey and the switched-off
// grey as lighter tones that never get darker than the pen itself.
QColor shownCaptionPen(xpcmdbutton* button);

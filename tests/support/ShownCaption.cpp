/*
 * Grabs the button as an image, finds the darkest pixel inside the caption label's area, and maps
 * that pixel to black, the switched-off grey, or the pixel itself.
 */
#include "support/ShownCaption.h"

#include "controls/xpcmdbutton.h"

#include <QImage>
#include <QPixmap>

namespace {

// The sum of the three channels, from 0 to 765, used only to compare darkness.
int lightness(const QColor& c)
{
    return c.red() + c.green() + c.blue();
}

} // namespace

QColor shownCaptionPen(xpcmdbutton* button)
{
    const QWidget* caption = button->findChild<QWidget*>(QStringLiteral("lbl"));
    const QImage shown = button->grab().toImage();
    const QRect area = caption->geometry().intersected(shown.rect());
    QColor darkest(Qt::white);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            if (lightness(pixel) < lightness(darkest))
                darkest = pixel;
        }
    }
    const QColor grey(161, 161, 146);
    // A pixel whose brightest channel is below 100 counts as black, for example RGB(60, 60, 60).
    if (qMax(darkest.red(), qMax(darkest.green(), darkest.blue())) < 100)
        return QColor(0, 0, 0);
    // A pixel within 2 of the grey on every channel and below 600 in sum becomes the grey. For
    // example, RGB(170, 165, 150) sums to 485.
    if (darkest.red() >= grey.red() - 2 && darkest.green() >= grey.green() - 2 && darkest.blue() >= grey.blue() - 2
        && lightness(darkest) < 3 * 200)
        return grey;
    return darkest;
}

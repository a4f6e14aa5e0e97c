/*
 * Paints the desk's pictures in code instead of loading image files. dressPictures walks a
 * window's direct children and gives each one named Image1, Image2 or Picture1 either a painted
 * banner or a gradient band style. deskIcon paints the shared window icon.
 */
#include "desk/DeskPictures.h"

#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap banner(QSize size)
{
    // The gradient below fills the whole rectangle before the text goes on, so no unset pixel of
    // the new pixmap shows.
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, QColor(63, 112, 240));
    fill.setColorAt(1, QColor(164, 196, 250));
    painter.fillRect(picture.rect(), fill);
    QFont font(QStringLiteral("宋体"));
    // The text is a third of the banner's height, kept between 12 and 28 pixels: a 60-pixel banner
    // gets 20, a 30-pixel one 12 and a 120-pixel one 28.
    font.setPixelSize(qBound(12, size.height() / 3, 28));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect().adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Lorvane 图书借阅"));
    return picture;
}

const QString kBand = QStringLiteral(
    "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffc0, stop:1 #e8d9a0);");

} // namespace

void dressPictures(QWidget* window)
{
    // Only direct children are dressed; an image inside a frame or group box is left as it is.
    for (QWidget* part : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = part->objectName();
        if (name != QLatin1String("Image1") && name != QLatin1String("Image2") && name != QLatin1String("Picture1"))
            continue;
        auto* image = qobject_cast<QLabel*>(part);
        // Only a label at or above the window's top edge gets the banner, drawn at the label's own
        // size; every other match, including a non-label at the top, gets the band.
        if (image && part->y() <= 0) {
            image->setPixmap(banner(part->size()));
        } else {
            // Without this attribute a plain QWidget ignores the background set by its style
            // sheet.
            part->setAttribute(Qt::WA_StyledBackground);
            part->setStyleSheet(kBand);
        }
    }
}

QIcon deskIcon()
{
    // An open book on the banner's blue.
    QPixmap picture(32, 32);
    // Transparent first, so the corners outside the rounded square show what lies behind the icon.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 32, 32);
    fill.setColorAt(0, QColor(63, 112, 240));
    fill.setColorAt(1, QColor(164, 196, 250));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);

    const QColor page(255, 255, 192);
    const QColor edge(40, 70, 160);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(page);
    painter.drawPolygon(QPolygonF({QPointF(5, 9), QPointF(15.5, 11), QPointF(15.5, 25), QPointF(5, 23)}));
    painter.drawPolygon(QPolygonF({QPointF(16.5, 11), QPointF(27, 9), QPointF(27, 23), QPointF(16.5, 25)}));
    painter.setPen(QPen(QColor(120, 150, 220), 1));
    // Three ruled lines on each page at y 14, 17.5 and 21, each rising 1.2 pixels toward the outer
    // edge.
    for (int line = 0; line < 3; ++line) {
        const qreal y = 14 + line * 3.5;
        painter.drawLine(QPointF(7.5, y - 1.2), QPointF(13.5, y));
        painter.drawLine(QPointF(18.5, y), QPointF(24.5, y - 1.2));
    }
    painter.end();
    return QIcon(picture);
}

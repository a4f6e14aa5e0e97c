#include "desk/DeskPictures.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap banner(QSize size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, QColor(63, 112, 240));
    fill.setColorAt(1, QColor(164, 196, 250));
    painter.fillRect(picture.rect(), fill);
    QFont font(QStringLiteral("宋体"));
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
    for (QWidget* part : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = part->objectName();
        if (name != QLatin1String("Image1") && name != QLatin1String("Image2") && name != QLatin1String("Picture1"))
            continue;
        auto* image = qobject_cast<QLabel*>(part);
        if (image && part->y() <= 0) {
            image->setPixmap(banner(part->size()));
        } else {
            part->setAttribute(Qt::WA_StyledBackground);
            part->setStyleSheet(kBand);
        }
    }
}

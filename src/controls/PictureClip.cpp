/*
 * Loads a strip image converted to 32-bit RGB and hands out its cells as pixmaps copied on each
 * call. The shared strips are function-local statics built on first use, after the resources are
 * registered.
 */
#include "controls/PictureClip.h"

#include <array>

static void loadControlResources()
{
    // The controls live in a static library, whose resources are not
    // registered unless something asks for them by name.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(controls);
        return true;
    }();
    Q_UNUSED(loaded);
}

PictureClip::PictureClip(const QString& resource, int columns)
{
    loadControlResources();
    m_strip = QImage(resource).convertToFormat(QImage::Format_RGB32);
    // Integer division: a 90-pixel strip in 5 columns gives 18-pixel cells; 0 or fewer columns
    // give a width of 0 and so empty cells.
    m_cellWidth = columns > 0 ? m_strip.width() / columns : 0;
}

QPixmap PictureClip::GraphicCell(int n) const
{
    return QPixmap::fromImage(m_strip.copy(n * m_cellWidth, 0, m_cellWidth, m_strip.height()));
}

const PictureClip& PictureClip::buttonFaces()
{
    static const PictureClip faces(QStringLiteral(":/controls/strips/button.png"), 5);
    return faces;
}

const PictureClip& PictureClip::captionGlyphs(int strip)
{
    static const std::array<PictureClip, 4> strips{
        PictureClip(QStringLiteral(":/controls/strips/close.png"), 4),
        PictureClip(QStringLiteral(":/controls/strips/maximise.png"), 4),
        PictureClip(QStringLiteral(":/controls/strips/minimise.png"), 4),
        PictureClip(QStringLiteral(":/controls/strips/restore.png"), 4),
    };
    // at throws std::out_of_range for a strip outside 0 to 3.
    return strips.at(static_cast<size_t>(strip));
}

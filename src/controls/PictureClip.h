#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// A picture strip cut into equal cells side by side, cell 0 at the left.
// The strips are image resources (tools/strips draws them); a designer may
// replace them by pictures of the same size.
class PictureClip
{
public:
    PictureClip(const QString& resource, int columns);

    // Cell n of the strip as a picture of its own.
    QPixmap GraphicCell(int n) const;
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_strip.height(); }

    // The face strips of the push button and of the caption-bar button.
    static const PictureClip& buttonFaces();
    // Strip 0 close, 1 maximise, 2 minimise, 3 restore.
    static const PictureClip& captionGlyphs(int strip);

private:
    QImage m_strip;
    int m_cellWidth;
};

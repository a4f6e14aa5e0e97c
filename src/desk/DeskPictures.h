#pragma once

class QIcon;
class QWidget;

// The desk's own pictures: the banner along the top of a window (the image
// placed at its top edge) and the band along its bottom (the other images
// and picture boxes named Image1, Image2 or Picture1).
void dressPictures(QWidget* window);

// The desk's window icon, 32 x 32: the picture its windows show in the
// taskbar and the title bar.
QIcon deskIcon();

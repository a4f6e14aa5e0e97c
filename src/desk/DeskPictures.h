#pragma once

class QWidget;

// The desk's own pictures: the banner along the top of a window (the image
// placed at its top edge) and the band along its bottom (the other images
// and picture boxes named Image1, Image2 or Picture1).
void dressPictures(QWidget* window);

#pragma once
// The program's icon (the file the Windows icon resources are made from, built into the
// library) for the brand lines of the share pictures.

#include <QImage>

namespace brevola {

// The icon at a size in logical pixels and a pixel density: the icon group's smallest image
// that covers it, smoothly scaled. A null image when the icon cannot be read.
QImage programIcon(int logicalPx, qreal pixelRatio = 1.0);

}  // namespace brevola

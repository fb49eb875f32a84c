#pragma once
// Cropping a picture file: the region given in fractions of the picture (0..1 on both axes),
// decoded at most `maxSide` pixels on its longer side and written as PNG to the temporary
// folder. Decoding runs on a worker; a file that cannot be read throws ImageDecodeError.

#include <QCoro/QCoroTask>
#include <QRectF>
#include <QString>

namespace brevola {

struct ImageCropOptions {
    // Width ÷ height of the crop frame; 0 leaves it free.
    double aspect = 0;
    // The longer side of the written picture, at most.
    int maxSide = 2048;
};

// A frame of the given aspect (or the whole picture when free), as large as fits, centred.
QRectF initialCropFrame(QSizeF picture, double aspect);

QCoro::Task<QString> cropImageToFile(QString source, QRectF fraction, ImageCropOptions options);

}  // namespace brevola

#pragma once
// Reading pictures without trusting them: a file that is not an image, or one too large to
// decode within Qt's allocation limit, gives ImageDecodeError with a clear text instead of a
// crash. Large pictures are decoded at a smaller size where the format allows it.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <stdexcept>

namespace brevola {

class ImageDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace imageDecoding {

// The pixel size of a readable image, without decoding it.
QSize probe(const QString& path);
// The image scaled (keeping its aspect) to fit `bounds`; never larger than the file.
QImage decodeFitting(const QString& path, QSize bounds);
// The part `region` (in the file's pixels) scaled to fit `bounds`.
QImage decodeRegion(const QString& path, QRect region, QSize bounds);

}  // namespace imageDecoding

}  // namespace brevola

#pragma once
// A PNG encoder that compresses horizontal bands of the picture at the same time: each band
// is its own deflate block run ending on a byte boundary (a sync flush), and the runs joined
// in order make the one zlib stream of the file, so any PNG reader reads it. Rows are written
// with the "Sub" filter, which suits the flat colours of drawings. 8-bit RGB for opaque
// formats, 8-bit RGBA (not premultiplied) for those with alpha.

#include <QByteArray>
#include <QImage>

#include <optional>

namespace brevola {

struct BandPngOptions {
    int level = 1;     // zlib compression level, 0 to 9
    int maxBands = 8;  // at most this many bands compressed at once
};

// The PNG file of the picture; none for a null picture or when compression fails.
std::optional<QByteArray> encodePngInBands(const QImage& picture, BandPngOptions options = {});

}  // namespace brevola

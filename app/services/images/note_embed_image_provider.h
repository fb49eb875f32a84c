#pragma once
// The picture of an image embed in a note.

#include <QByteArray>
#include <QString>

#include <optional>

namespace brevola {

struct EmbedImageSource {
    enum class Kind { asset, file, memory };
    Kind kind = Kind::file;
    QString path;      // asset: the resource path; file: the stored file
    QByteArray bytes;  // memory: PNG bytes
};

// "assets/..." → the app's asset; a web address (lower-case "http://" or "https://") or
// "data:" → none, left to the editor; anything else → the stored file, or a transparent
// pixel when it is missing, so that a missing picture takes no room and raises no error.
std::optional<EmbedImageSource> noteEmbedImageProvider(const QString& source);

// The 1 × 1 fully transparent PNG (8-bit RGBA).
const QByteArray& transparentPixelPng();

}  // namespace brevola

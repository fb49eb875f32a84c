/*
 * Wraps QImageReader so that an unreadable file or a failed decode becomes an ImageDecodeError
 * naming the path. Each public function builds its own reader, prepares it through open, and sets
 * clip and scale before read decodes, so calls share no state.
 */
#include "services/images/image_decoding.h"

#include <QImageReader>

namespace brevola::imageDecoding {

namespace {

[[noreturn]] void fail(const QString& message) {
    throw ImageDecodeError(message.toStdString());
}

QString label(const QString& path) {
    return QStringLiteral("\"") + path + QStringLiteral("\"");
}

QImageReader& open(QImageReader& reader, const QString& path) {
    reader.setFileName(path);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        fail(label(path) + QStringLiteral(" is not an image that can be read"));
    }
    return reader;
}

QImage read(QImageReader& reader, const QString& path) {
    QImage image = reader.read();
    // canRead can accept a file whose data is damaged further on, so the decode needs its own
    // check.
    if (image.isNull()) {
        fail(QStringLiteral("cannot decode ") + label(path) + QStringLiteral(": ") +
             reader.errorString());
    }
    return image;
}

}  // namespace

QSize probe(const QString& path) {
    QImageReader reader;
    open(reader, path);
    const QSize size = reader.size();
    // Not every format can tell its size without decoding, and a caller cannot compute with an
    // invalid one.
    if (!size.isValid() || size.isEmpty()) {
        fail(label(path) + QStringLiteral(" has no readable size"));
    }
    return size;
}

QImage decodeFitting(const QString& path, QSize bounds) {
    QImageReader reader;
    open(reader, path);
    const QSize size = reader.size();
    // Only shrinks: 4000 × 3000 within 1000 × 1000 becomes 1000 × 750. With an unknown size the
    // picture is decoded unscaled.
    if (size.isValid() && (size.width() > bounds.width() || size.height() > bounds.height())) {
        reader.setScaledSize(size.scaled(bounds, Qt::KeepAspectRatio));
    }
    return read(reader, path);
}

QImage decodeRegion(const QString& path, QRect region, QSize bounds) {
    QImageReader reader;
    open(reader, path);
    const QSize size = reader.size();
    const QRect clipped = region.intersected(QRect(QPoint(0, 0), size));
    if (clipped.isEmpty()) {
        fail(QStringLiteral("the crop lies outside ") + label(path));
    }
    // The reader clips before it scales, so the scaled size follows from the clipped part: 3000 ×
    // 1500 within 2048 × 2048 becomes 2048 × 1024.
    reader.setClipRect(clipped);
    if (clipped.width() > bounds.width() || clipped.height() > bounds.height()) {
        reader.setScaledSize(clipped.size().scaled(bounds, Qt::KeepAspectRatio));
    }
    return read(reader, path);
}

}  // namespace brevola::imageDecoding

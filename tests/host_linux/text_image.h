#pragma once
// Test images of printed English text, drawn with QPainter.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace brevola::test {

// Writes a PNG with one printed line per entry (none for a blank page); returns its path.
inline QString writeTextImage(const QString& folder, const QString& name,
                              const QStringList& lines) {
    const int lineHeight = 80;
    QImage image(1200, 60 + lineHeight * std::max<int>(1, lines.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i) {
        painter.drawText(40, 30 + lineHeight * i + 50, lines[i]);
    }
    painter.end();
    const QString path = QDir(folder).filePath(name);
    image.save(path, "PNG");
    return path;
}

// Writes the text image turned a quarter left as a JPEG whose EXIF orientation (6: turn a
// quarter right to show) sets it upright again; returns its path.
inline QString writeSidewaysTextJpeg(const QString& folder, const QString& name,
                                     const QStringList& lines) {
    const QString upright = writeTextImage(folder, name + QStringLiteral(".upright.png"), lines);
    const QImage sideways = QImage(upright).transformed(QTransform().rotate(-90));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    sideways.save(&buffer, "JPG", 95);
    // APP1 "Exif": little-endian TIFF header, one IFD entry: Orientation (0x0112), SHORT, 6.
    static const char exif[] =
        "Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0";
    const QByteArray body(exif, sizeof(exif) - 1);
    QByteArray segment("\xff\xe1", 2);
    segment.append(static_cast<char>((body.size() + 2) >> 8));
    segment.append(static_cast<char>((body.size() + 2) & 0xff));
    segment.append(body);
    jpeg.insert(2, segment);  // right after the start-of-image marker
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(jpeg);
    return path;
}

}  // namespace brevola::test

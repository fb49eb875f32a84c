#pragma once
// Test images of printed English text, drawn with QPainter.

#include <QDir>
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

}  // namespace brevola::test

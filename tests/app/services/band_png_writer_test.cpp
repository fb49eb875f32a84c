// The banded PNG writer: whatever the size, the number of bands and the alpha, the file reads
// back (with Qt's reader, which checks the zlib stream's checksum) to the same pixels.
#include "services/images/band_png_writer.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace brevola {
namespace {

// Blends antialiased and half-transparent shapes onto an opaque ground and adds single green
// pixels, so that a shifted or lost row shows up as a difference.
QImage sample(QSize size, QImage::Format format) {
    QImage image(size, format);
    image.fill(QColor(250, 245, 235, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 200, 180), 3));
    p.drawEllipse(QRectF(QPointF(1, 1), QSizeF(size) * 0.8));
    // The added 1 keeps the rectangle from being empty in tiny pictures: at width 1 it is 1 / 3 +
    // 1 = 1 pixel wide.
    p.fillRect(QRect(0, 0, size.width() / 3 + 1, size.height() / 4 + 1), QColor(200, 0, 0, 90));
    // The remainder keeps y inside the picture: at 301 by 127, x = 294 gives y = 40.
    for (int x = 0; x < size.width(); x += 7) image.setPixelColor(x, x % size.height(), Qt::green);
    return image;
}

TEST(BandPngWriterTest, ReadsBackToTheSamePixels) {
    struct Case {
        QSize size;
        QImage::Format format;
        // An upper limit, not a fixed number: a picture with 3 rows cannot fill 8 bands.
        int maxBands;
        int level;
    };
    const Case cases[] = {
        {{1, 1}, QImage::Format_RGB32, 8, 1},
        {{5, 3}, QImage::Format_RGB32, 8, 1},  // fewer rows than bands
        {{301, 127}, QImage::Format_RGB32, 8, 1},
        {{301, 127}, QImage::Format_RGB32, 1, 6},
        {{64, 64}, QImage::Format_ARGB32_Premultiplied, 4, 1},
        {{200, 90}, QImage::Format_ARGB32, 8, 0},  // stored, not compressed
    };
    for (const Case& c : cases) {
        const QImage source = sample(c.size, c.format);
        const std::optional<QByteArray> png =
            encodePngInBands(source, {.level = c.level, .maxBands = c.maxBands});
        ASSERT_TRUE(png) << c.size.width() << "x" << c.size.height();
        QImage read;
        ASSERT_TRUE(read.loadFromData(*png, "PNG")) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(read.size(), c.size);
        EXPECT_EQ(read.hasAlphaChannel(), source.hasAlphaChannel());
        // Bringing both pictures to the same unpremultiplied format makes their pixel values
        // comparable whatever format each one had.
        const QImage expected = source.convertToFormat(QImage::Format_ARGB32);
        const QImage actual = read.convertToFormat(QImage::Format_ARGB32);
        // Counting first gives one message per picture instead of up to 38,227 for the 301 by 127
        // one.
        int differing = 0;
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x)
                differing += expected.pixel(x, y) != actual.pixel(x, y);
        EXPECT_EQ(differing, 0) << c.size.width() << "x" << c.size.height();
    }
}

TEST(BandPngWriterTest, ANullPictureGivesNoFile) {
    // An empty optional tells the caller that there is nothing to write.
    EXPECT_FALSE(encodePngInBands(QImage()));
}

}  // namespace
}  // namespace brevola

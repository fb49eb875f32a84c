/*
 * Encodes an image as PNG by filtering and deflating slices of rows in parallel and joining the
 * results. encodePngInBands splits the rows, has compress fill each Band, and waits for all of
 * them before it merges bytes and checksums into one IDAT chunk. Each task writes only its own
 * Band and reads the shared image, so no lock is needed. One failed band empties the whole result.
 */
#include "services/images/band_png_writer.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace brevola {
namespace {

// The row range going in and the results coming out; ok stays false until compress reaches its
// end, so an early return counts as a failure.
struct Band {
    int top = 0;
    int rows = 0;
    QByteArray deflated;
    uLong adler = 0;
    qsizetype rawLength = 0;
    bool ok = false;
};

void appendBigEndian(QByteArray& out, quint32 value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

// The CRC covers type and data but not the length, so it is computed in place from the point after
// the length. For the empty IEND that is just 4 bytes.
void appendChunk(QByteArray& out, const char type[4], const QByteArray& data) {
    appendBigEndian(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + start);
    appendBigEndian(out, quint32(crc32(crc32(0L, nullptr, 0), typed, uInt(4 + data.size()))));
}

// The band's rows, each a filter byte (1, "Sub") and the differences to the pixel on the
// left, deflated raw; the last band finishes the stream, the others end with a sync flush.
void compress(const QImage& image, int bytesPerPixel, int level, bool last, Band& band) {
    const qsizetype rowBytes = qsizetype(image.width()) * bytesPerPixel;
    QByteArray raw(band.rows * (rowBytes + 1), Qt::Uninitialized);
    char* out = raw.data();
    for (int y = band.top; y < band.top + band.rows; ++y) {
        const uchar* row = image.constScanLine(y);
        *out++ = 1;
        // The first pixel has no left neighbour; the filter takes it as zero, so the bytes go in
        // unchanged.
        for (qsizetype i = 0; i < bytesPerPixel; ++i) *out++ = char(row[i]);
        // Differences wrap modulo 256: 5 after 250 is stored as 11, and the reader's 250 + 11
        // wraps back to 5.
        for (qsizetype i = bytesPerPixel; i < rowBytes; ++i)
            *out++ = char(uchar(row[i] - row[i - bytesPerPixel]));
    }
    band.rawLength = raw.size();
    band.adler = adler32(adler32(0L, nullptr, 0), reinterpret_cast<const Bytef*>(raw.constData()),
                         uInt(raw.size()));
    z_stream stream{};
    // Negative window bits select raw deflate without zlib header or trailer; encodePngInBands
    // writes those once around the joined bands.
    if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    band.deflated.resize(qsizetype(deflateBound(&stream, uLong(raw.size()))) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(raw.data());
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(band.deflated.data());
    stream.avail_out = uInt(band.deflated.size());
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    // Z_FINISH has to report the end of the stream; a sync flush never does, so consumed input is
    // checked instead.
    const bool done = last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
    band.deflated.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    band.ok = done;
}

}  // namespace

std::optional<QByteArray> encodePngInBands(const QImage& picture, BandPngOptions options) {
    if (picture.isNull())
        return std::nullopt;
    const bool alpha = picture.hasAlphaChannel();
    // Both formats hold the channels in PNG's byte order, so compress can use the scan lines
    // directly.
    const QImage image =
        picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull())
        return std::nullopt;
    const int bytesPerPixel = alpha ? 4 : 3;
    const int height = image.height();
    const int bands =
        std::clamp(std::min(QThread::idealThreadCount(), options.maxBands), 1, height);
    // Rounded up, so the last band may be shorter and there may be fewer bands than planned: 10
    // rows in 4 give 3, 3, 3, 1, while 9 rows in 8 give five parts.
    const int rowsPerBand = (height + bands - 1) / bands;
    std::vector<Band> parts;
    for (int top = 0; top < height; top += rowsPerBand) {
        Band band;
        band.top = top;
        band.rows = std::min(rowsPerBand, height - top);
        parts.push_back(std::move(band));
    }
    // Taken once the vector is complete, because push_back may move its elements; the address then
    // tells compress which band ends the stream.
    const Band* lastPart = &parts.back();
    const int level = std::clamp(options.level, 0, 9);
    QtConcurrent::blockingMap(
        parts, [&](Band& band) { compress(image, bytesPerPixel, level, &band == lastPart, band); });

    QByteArray data;
    data.append(char(0x78));  // deflate with a 32 KiB window
    data.append(char(0x01));  // no preset dictionary; (0x78 << 8 | 0x01) is a multiple of 31
    uLong adler = adler32(0L, nullptr, 0);
    for (const Band& band : parts) {
        if (!band.ok)
            return std::nullopt;
        data.append(band.deflated);
        // Merges the checksums without rereading the pixels; this needs the bands in order and
        // each one's length before deflation.
        adler = adler32_combine(adler, band.adler, z_off_t(band.rawLength));
    }
    appendBigEndian(data, quint32(adler));

    QByteArray header;
    appendBigEndian(header, quint32(image.width()));
    appendBigEndian(header, quint32(height));
    header.append(char(8));              // bits per channel
    header.append(char(alpha ? 6 : 2));  // RGBA or RGB
    header.append(3, char(0));           // deflate, adaptive filtering, no interlace

    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", data);
    appendChunk(file, "IEND", QByteArray());
    return file;
}

}  // namespace brevola

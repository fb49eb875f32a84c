#include "tesseract_recognizer.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace brevola::host {

namespace {

OcrOutcome failure(std::string code, std::string message) {
    OcrOutcome outcome;
    outcome.errorCode = std::move(code);
    outcome.errorMessage = std::move(message);
    return outcome;
}

// Tesseract reads 8-bit grey best; transparent parts count as white paper.
QImage toGrey(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_Grayscale8);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat.convertToFormat(QImage::Format_Grayscale8);
}

// Tesseract refuses an image with a side longer than this; such an image is scaled down,
// aspect kept, with each side truncated and at least one pixel.
constexpr int kMaxImageSide = 32767;

// The most a decode may allocate: a 16384 x 16384 image at 4 bytes a pixel.
constexpr int kMaxDecodeMegabytes = 1024;

// The allocation limit is Qt's, for every reader of the process: it is only ever raised,
// under a lock, since recognitions run on several threads.
void allowDecodeMegabytes(int megabytes) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const int current = QImageReader::allocationLimit();
    if (current != 0 && current < megabytes)
        QImageReader::setAllocationLimit(megabytes);
}

}  // namespace

QSize recognitionSize(QSize size) {
    const int width = size.width();
    const int height = size.height();
    if (width <= kMaxImageSide && height <= kMaxImageSide)
        return size;
    const double scale = std::min(static_cast<double>(kMaxImageSide) / height,
                                  static_cast<double>(kMaxImageSide) / width);
    const auto side = [scale](int length) {
        return std::max(1, static_cast<int>(std::trunc(scale * length)));
    };
    return QSize(side(width), side(height));
}

QImage readImageForRecognition(const QString& path, QString* error) {
    QImageReader reader(path);
    reader.setAutoTransform(true);  // EXIF orientation: recognised upright
    const QSize stored = reader.size();
    if (stored.isValid()) {
        // Qt's default allocation limit (128 MB) refuses a large photo (8000 x 6000 at 4 bytes a
        // pixel) before any size rule is reached. The reader may decode at full size before it
        // scales, so allow what the stored size needs, up to kMaxDecodeMegabytes.
        const qint64 bytes = qint64(stored.width()) * stored.height() * 4;
        allowDecodeMegabytes(
            static_cast<int>(std::min<qint64>(bytes / (1024 * 1024) + 1, kMaxDecodeMegabytes)));
        // Decoded at the size recognition uses, so a huge image is never kept whole.
        const QSize target = recognitionSize(stored);
        if (target != stored)
            reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull() && error != nullptr)
        *error = reader.errorString();
    return image;
}

namespace {

std::string trimmed(const char* text) {
    std::string line = text == nullptr ? std::string() : std::string(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) {
        line.pop_back();
    }
    return line;
}

}  // namespace

OcrOutcome recognizeWithTesseract(const std::string& path, const std::string& dataPath) {
    QString error;
    const QImage image = readImageForRecognition(QString::fromStdString(path), &error);
    if (image.isNull())
        return failure("ocr_failed", error.toStdString());

    tesseract::TessBaseAPI api;
    if (api.Init(dataPath.empty() ? nullptr : dataPath.c_str(), "eng") != 0) {
        return failure("no_ocr_language", kNoOcrLanguageMessage);
    }
    // A reader that ignored the scaled size still gives an image within Tesseract's sides.
    const QSize side = recognitionSize(image.size());
    const QImage grey = toGrey(
        side == image.size() ? image
                             : image.scaled(side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    api.SetImage(grey.constBits(), grey.width(), grey.height(), 1,
                 static_cast<int>(grey.bytesPerLine()));
    const int dpi = qRound(grey.dotsPerMeterX() * 0.0254);
    api.SetSourceResolution(dpi >= 70 ? dpi : 96);
    if (api.Recognize(nullptr) != 0)
        return failure("ocr_failed", "Text recognition failed.");

    OcrOutcome outcome;
    outcome.succeeded = true;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (it != nullptr && !it->Empty(tesseract::RIL_TEXTLINE)) {
        do {
            std::unique_ptr<char[]> raw(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            const std::string line = trimmed(raw.get());
            if (line.empty())
                continue;  // blank lines are layout noise, not text
            if (!outcome.text.empty())
                outcome.text += '\n';
            outcome.text += line;
        } while (it->Next(tesseract::RIL_TEXTLINE));
    }
    api.End();
    return outcome;
}

}  // namespace brevola::host

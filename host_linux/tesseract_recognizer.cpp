#include "tesseract_recognizer.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cmath>
#include <memory>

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

QImage withinMaxSide(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    if (width <= kMaxImageSide && height <= kMaxImageSide)
        return image;
    const double scale = std::min(static_cast<double>(kMaxImageSide) / height,
                                  static_cast<double>(kMaxImageSide) / width);
    const auto side = [scale](int length) {
        return std::max(1, static_cast<int>(std::trunc(scale * length)));
    };
    return image.scaled(side(width), side(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::string trimmed(const char* text) {
    std::string line = text == nullptr ? std::string() : std::string(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) {
        line.pop_back();
    }
    return line;
}

}  // namespace

OcrOutcome recognizeWithTesseract(const std::string& path, const std::string& dataPath) {
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);  // EXIF orientation: recognised upright
    const QImage image = reader.read();
    if (image.isNull())
        return failure("ocr_failed", reader.errorString().toStdString());

    tesseract::TessBaseAPI api;
    if (api.Init(dataPath.empty() ? nullptr : dataPath.c_str(), "eng") != 0) {
        return failure("no_ocr_language", kNoOcrLanguageMessage);
    }
    const QImage grey = toGrey(withinMaxSide(image));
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

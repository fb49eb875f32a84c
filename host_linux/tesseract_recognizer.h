#pragma once
// Reads the text of an image file with Tesseract. Runs on a worker thread: it touches nothing
// but its arguments.

#include <QImage>
#include <QSize>
#include <QString>

#include <string>

namespace brevola::host {

struct OcrOutcome {
    bool succeeded = false;
    std::string text;       // the lines joined by "\n"; empty when none was found
    std::string errorCode;  // "no_ocr_language" or "ocr_failed"
    std::string errorMessage;
};

inline constexpr const char* kNoOcrLanguageMessage = "No OCR language is installed in Windows.";

// The size an image of this size is recognised at: within Tesseract's largest side, aspect kept.
QSize recognitionSize(QSize size);

// Decodes the image upright (EXIF orientation) at recognitionSize, scaled while decoding. Qt's
// process-wide allocation limit is raised to what the stored size needs (never lowered, at most
// 1 GB); null with *error set when it cannot be read.
QImage readImageForRecognition(const QString& path, QString* error);

// dataPath: Tesseract's data folder; empty for the installed one.
OcrOutcome recognizeWithTesseract(const std::string& path, const std::string& dataPath = {});

}  // namespace brevola::host

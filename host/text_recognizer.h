#pragma once
// The recognition pipeline behind the channel. The Windows Runtime implementation is the
// default; tests put a fake in its place.

#include <memory>
#include <string>

namespace brevola::host {

class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;
    // The recognised text (UTF-8) of the image file at path (with backslashes). Throws
    // NoOcrLanguage, HResultError or another standard exception. Runs on a worker thread,
    // concurrently.
    virtual std::string recognize(const std::wstring& path) = 0;
};

// The Windows Runtime OCR pipeline (StorageFile, BitmapDecoder, OcrEngine).
std::string RecognizeTextInImage(const std::wstring& path);

// The recogniser new requests use; null restores the Windows Runtime one.
void SetTextRecognizer(std::shared_ptr<TextRecognizer> recognizer);
std::shared_ptr<TextRecognizer> CurrentTextRecognizer();

}  // namespace brevola::host

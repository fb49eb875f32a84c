#include "text_recognizer.h"
#include "portable/ocr_errors.h"
namespace brevola::host {
std::string RecognizeTextInImage(const std::wstring&) { throw HResultError(static_cast<int32_t>(0x80004001)); }
}

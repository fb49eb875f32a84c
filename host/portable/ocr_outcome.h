#pragma once
// What one recognition request ends with, and how failures become the channel's error replies.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace brevola::host {

inline constexpr const char* kNoOcrLanguageCode = "no_ocr_language";
inline constexpr const char* kNoOcrLanguageMessage = "No OCR language is installed in Windows.";
inline constexpr const char* kOcrFailedCode = "ocr_failed";

struct OcrOutcome {
    bool succeeded = false;
    std::string text;          // UTF-8
    std::string errorCode;     // "no_ocr_language" or "ocr_failed"
    std::string errorMessage;  // UTF-8
};

// The system's message text for a code (FormatMessage on Windows); empty when it has none.
using SystemMessageLookup = std::function<std::u16string(int32_t code)>;

// The error message of a Windows error code: the system's text without trailing white space.
std::string SystemErrorMessage(int32_t code, const SystemMessageLookup& systemMessage);

// Maps a failure thrown by the pipeline: NoOcrLanguage, HResultError (its own description when
// it carries one for the same code, else the system text), any other exception's text.
OcrOutcome OcrOutcomeFromFailure(std::exception_ptr failure,
                                 const SystemMessageLookup& systemMessage);

}  // namespace brevola::host

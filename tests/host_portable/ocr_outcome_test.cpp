/*
 * Turns failures of many kinds into outcomes and checks the error code and UTF-8 message that
 * result. outcomeOf wraps a value as an exception pointer and passes it to OcrOutcomeFromFailure
 * with a made-up message lookup, so the expected texts do not depend on the system's language. A
 * second test calls SystemErrorMessage directly.
 */
#include "portable/ocr_outcome.h"

#include "portable/ocr_errors.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace brevola::host;

namespace {

// The literals are too large for a positive int32_t; the casts turn them into the negative values
// that signed error codes have.
constexpr int32_t kFileNotFound = static_cast<int32_t>(0x80070002);
constexpr int32_t kUnknownCode = static_cast<int32_t>(0x8BADF00D);
constexpr int32_t kAccessDenied = static_cast<int32_t>(0x80070005);

// The texts end in line breaks, one with a space before it, so that trimming has work to do. An
// unlisted code gives an empty text.
std::u16string fakeSystemMessage(int32_t code) {
    static const std::map<int32_t, std::u16string> texts = {
        {kFileNotFound, u"The system cannot find the file specified.\r\n"},
        {kAccessDenied, u"Access is denied. \r\n"},
    };
    const auto it = texts.find(code);
    return it == texts.end() ? std::u16string() : it->second;
}

template <class E>
OcrOutcome outcomeOf(E error) {
    // make_exception_ptr accepts any copyable value, which is how a plain 42 can be tested as a
    // failure.
    return OcrOutcomeFromFailure(std::make_exception_ptr(std::move(error)), fakeSystemMessage);
}

}  // namespace

TEST(OcrOutcomeFromFailure, MapsEachKindOfFailure) {
    struct Case {
        const char* name;
        OcrOutcome outcome;
        const char* code;
        const char* message;
    };
    // A description counts only if it belongs to the failing code: "Stale text" was recorded for
    // kFileNotFound, so kAccessDenied falls back to the lookup.
    const Case cases[] = {
        {"no language", outcomeOf(NoOcrLanguage()), "no_ocr_language",
         "No OCR language is installed in Windows."},
        {"system text, trimmed", outcomeOf(HResultError(kFileNotFound)), "ocr_failed",
         "The system cannot find the file specified."},
        {"own description wins", outcomeOf(HResultError(kFileNotFound, u"File \u00E4 gone.\r\n")),
         "ocr_failed", "File \xC3\xA4 gone."},
        {"description of another code is not used",
         outcomeOf(HResultError(kAccessDenied, u"Stale text", kFileNotFound)), "ocr_failed",
         "Access is denied."},
        {"no system text", outcomeOf(HResultError(kUnknownCode)), "ocr_failed", ""},
        {"standard exception", outcomeOf(std::runtime_error("decoder broke")), "ocr_failed",
         "decoder broke"},
        {"not an exception", outcomeOf(42), "ocr_failed", "Unknown failure."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.outcome.succeeded) << c.name;
        EXPECT_TRUE(c.outcome.text.empty()) << c.name;
        EXPECT_EQ(c.outcome.errorCode, c.code) << c.name;
        EXPECT_EQ(c.outcome.errorMessage, c.message) << c.name;
    }
}

TEST(SystemErrorMessage, IsEmptyWithoutALookup) {
    EXPECT_EQ(SystemErrorMessage(kFileNotFound, nullptr), "");
    EXPECT_EQ(SystemErrorMessage(kFileNotFound, fakeSystemMessage),
              "The system cannot find the file specified.");
}

/*
 * Turns an exception caught during recognition into an OcrOutcome with an error code and a UTF-8
 * message. The exception's type selects the reply, and system texts come through a lookup the
 * caller supplies, so the mapping itself makes no Windows call.
 */
#include "portable/ocr_outcome.h"

#include "portable/ocr_errors.h"
#include "portable/ocr_pipeline_rules.h"
#include "portable/utf_conversion.h"

namespace brevola::host {

std::string SystemErrorMessage(int32_t code, const SystemMessageLookup& systemMessage) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!systemMessage)
        return {};
    return Utf16ToUtf8Lossy(TrimTrailingWhiteSpace(systemMessage(code)));
}

OcrOutcome OcrOutcomeFromFailure(std::exception_ptr failure,
                                 const SystemMessageLookup& systemMessage) {
    OcrOutcome outcome;
    outcome.errorCode = kOcrFailedCode;
    try {
        // Both specific types derive from std::exception, so their handlers must stand before the
        // general one.
        std::rethrow_exception(failure);
    } catch (const NoOcrLanguage&) {
        outcome.errorCode = kNoOcrLanguageCode;
        outcome.errorMessage = kNoOcrLanguageMessage;
    } catch (const HResultError& error) {
        const auto description = TrimTrailingWhiteSpace(error.description());
        // A description recorded for another code would explain the wrong failure; one of white
        // space alone is empty after the trim.
        if (!description.empty() && error.descriptionCode() == error.code()) {
            outcome.errorMessage = Utf16ToUtf8Lossy(description);
        } else {
            outcome.errorMessage = SystemErrorMessage(error.code(), systemMessage);
        }
    } catch (const std::exception& error) {
        outcome.errorMessage = error.what();
    } catch (...) {
        outcome.errorMessage = "Unknown failure.";
    }
    return outcome;
}

}  // namespace brevola::host

/*
 * Sends an image's path over a method channel and turns the reply into text, an empty string or an
 * exception. setMessenger has to install the messenger before recognize builds its call from it.
 */
#include "services/image_text_recognizer.h"

#include <utility>

#include "base/async/fire_and_forget.h"
#include "brevola/engine/qt/method_call_awaitable.h"
#include "services/crash_reporter.h"

#include <QFileInfo>

namespace brevola {

using engine::EncodableMap;
using engine::EncodableValue;
using engine::MethodResponse;

namespace {

// Borrowed and process-wide: nothing here deletes it, and a swap affects only calls built
// afterwards.
engine::BinaryMessenger* gMessenger = nullptr;

}  // namespace

engine::BinaryMessenger* ImageTextRecognizer::setMessenger(engine::BinaryMessenger* messenger) {
    return std::exchange(gMessenger, messenger);
}

QCoro::Task<QString> ImageTextRecognizer::recognize(QString file) {
    EncodableMap arguments;
    // A relative path is resolved against this process's working directory, so the result does not
    // depend on the host's.
    arguments.emplace(EncodableValue("path"),
                      EncodableValue(QFileInfo(file).absoluteFilePath().toStdString()));
    engine::MethodCallAwaitable call(gMessenger, kChannelName, "recognize",
                                     EncodableValue(std::move(arguments)));
    const MethodResponse response = co_await call;

    switch (response.kind) {
        case MethodResponse::Kind::success:
            // A string is the text and null counts as empty text; a value of another type breaks
            // the channel's contract and throws.
            if (const auto* text = response.value.getIf<std::string>()) {
                co_return QString::fromStdString(*text);
            }
            if (response.value.isNull())
                co_return QString();
            throw ImageTextRecognizerError(
                "recognize on channel brevola/windows_ocr answered "
                "with a value that is not a text");
        case MethodResponse::Kind::error: {
            std::string error = response.errorCode;
            // Code "E1" with message "no file" is recorded as "E1: no file"; without a message the
            // code stands alone.
            if (response.hasErrorMessage)
                error += ": " + response.errorMessage;
            // Straight to the crash reporter under this context, not through the hook for
            // uncaught errors; the caller goes on without waiting for the log.
            auto recorded = CrashReporter::recordError(QString::fromStdString(error), std::nullopt,
                                                       QString::fromLatin1(kErrorContext));
            async::fireAndForget(std::move(recorded), QString::fromLatin1(kErrorContext));
            co_return QString();
        }
        // Leaves the switch for the throw below, so a missing handler is not mistaken for an image
        // without text.
        case MethodResponse::Kind::notImplemented:
            break;
    }
    throw ImageTextRecognizerError(
        "No implementation found for method recognize on channel brevola/windows_ocr");
}

}  // namespace brevola

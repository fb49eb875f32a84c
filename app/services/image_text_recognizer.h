#pragma once
// Reads the text of an image file through the host's recognition channel.

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <stdexcept>

namespace brevola::engine {
class BinaryMessenger;
}

namespace brevola {

// A failure of the channel itself (no host answers it, or an answer of the wrong kind).
class ImageTextRecognizerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ImageTextRecognizer {
public:
    static constexpr const char* kChannelName = "brevola/windows_ocr";
    static constexpr const char* kErrorContext = "windows ocr failed";

    // Every host of ours answers the channel, so callers always offer the scan.
    static bool isSupported() { return true; }

    // The engine's messenger, handed over at start-up (tests hand their own).
    static void setMessenger(engine::BinaryMessenger* messenger);

    // Where the host's error replies are reported (the crash reporter); by default they go
    // to the debug console. Called without waiting.
    using ErrorReporter = std::function<void(const QString& error, const QString& context)>;
    static void setErrorReporter(ErrorReporter reporter);

    // The recognised lines joined by "\n"; "" for an image without text and for any error
    // reply of the host (reported). A channel failure is thrown as ImageTextRecognizerError.
    static QCoro::Task<QString> recognize(QString file);
};

}  // namespace brevola

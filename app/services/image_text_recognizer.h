#pragma once
// Reads the text of an image file through the host's recognition channel.

#include <QCoro/QCoroTask>
#include <QString>

#include <stdexcept>

namespace brevola::engine {
class BinaryMessenger;
}

namespace brevola {

// A failure of the channel itself (no host answers it, or an answer of the wrong kind), and
// the error reported for an error reply of the host ("code: message").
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

    // The engine's messenger; returns the one before. Installed through ProcessWideInstalls
    // (the app scope's, or a test's own).
    static engine::BinaryMessenger* setMessenger(engine::BinaryMessenger* messenger);

    // The recognised lines joined by "\n"; "" for an image without text and for any error
    // reply of the host, which goes to the crash reporter (context kErrorContext) without
    // waiting. A channel failure is thrown as ImageTextRecognizerError.
    static QCoro::Task<QString> recognize(QString file);
};

}  // namespace brevola

#pragma once
// Speech input: one recogniser for the whole program, shared by every microphone button.
// Results, statuses and errors arrive as signals on the UI thread.

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace brevola {

struct SpeechRecognitionResult {
    QString recognizedWords;
    bool finalResult = false;
    bool operator==(const SpeechRecognitionResult&) const = default;
};

struct SpeechRecognitionError {
    QString errorMsg;
    // True when listening again will fail the same way (no device, no model).
    bool permanent = false;
    bool operator==(const SpeechRecognitionError&) const = default;
};

struct SpeechAvailability {
    bool available = false;
    // Why recognition is unavailable, for the logs ("" when available).
    QString reason;
    bool operator==(const SpeechAvailability&) const = default;
};

struct SpeechLocale {
    QString localeId;  // "en_US"
    QString name;      // "English (United States)"
    bool operator==(const SpeechLocale&) const = default;
};

enum class SpeechListenMode { confirmation, dictation, search };

struct SpeechListenOptions {
    bool partialResults = true;
    SpeechListenMode listenMode = SpeechListenMode::confirmation;
    // Empty: the system's default recognition language.
    QString localeId;
};

class SpeechRecognizer : public QObject {
    Q_OBJECT
public:
    // The status words of statusChanged.
    static constexpr const char* kStatusListening = "listening";
    static constexpr const char* kStatusNotListening = "notListening";
    static constexpr const char* kStatusDone = "done";

    using QObject::QObject;

    // Prepares the recogniser (device and model); later calls answer the first outcome.
    virtual QCoro::Task<SpeechAvailability> initialize() = 0;
    // The outcome of initialize(); unavailable with a reason before it has run.
    virtual SpeechAvailability availability() const = 0;
    virtual bool isListening() const = 0;

    // Starts listening; results follow as resultReceived. Throws PlatformException when the
    // recogniser is not available or already listening.
    virtual QCoro::Task<void> listen(SpeechListenOptions options) = 0;
    // Ends listening with a final result for what was heard, then the status "done".
    virtual QCoro::Task<void> stop() = 0;
    // Ends listening without a result (status "done"); nothing when not listening.
    virtual QCoro::Task<void> cancel() = 0;

    virtual QCoro::Task<QList<SpeechLocale>> locales() = 0;
    virtual QCoro::Task<std::optional<SpeechLocale>> systemLocale() = 0;

Q_SIGNALS:
    void resultReceived(brevola::SpeechRecognitionResult result);
    void statusChanged(QString status);
    void errorOccurred(brevola::SpeechRecognitionError error);
};

}  // namespace brevola

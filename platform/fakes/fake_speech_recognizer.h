#pragma once
// A speech recogniser for tests: availability is set by the test, which also plays the results,
// statuses and errors that a real recogniser would send.

#include "platform/services/speech_recognizer.h"

namespace brevola::fakes {

class FakeSpeechRecognizer : public SpeechRecognizer {
    Q_OBJECT
public:
    using SpeechRecognizer::SpeechRecognizer;

    // What initialize() answers; it throws PlatformException("speech", ...) when failInitialize.
    SpeechAvailability nextAvailability{true, {}};
    bool failInitialize = false;
    int initializeCalls = 0;
    int stopCalls = 0;
    int cancelCalls = 0;
    QList<SpeechListenOptions> listenCalls;
    QList<SpeechLocale> installedLocales{
        {QStringLiteral("en_US"), QStringLiteral("English (United States)")}};

    QCoro::Task<SpeechAvailability> initialize() override;
    SpeechAvailability availability() const override { return _availability; }
    bool isListening() const override { return _listening; }
    QCoro::Task<void> listen(SpeechListenOptions options) override;
    // Both end listening with the statuses "notListening" and "done"; stop() first plays
    // stopWords as the final result when it is set.
    QCoro::Task<void> stop() override;
    QCoro::Task<void> cancel() override;
    QCoro::Task<QList<SpeechLocale>> locales() override;
    QCoro::Task<std::optional<SpeechLocale>> systemLocale() override;

    std::optional<QString> stopWords;

    // Plays what the platform would send.
    void playResult(const QString& words, bool final);
    void playStatus(const QString& status) { Q_EMIT statusChanged(status); }
    void playError(const QString& message, bool permanent = false);

private:
    void finish();

    SpeechAvailability _availability{false, QStringLiteral("not initialised")};
    bool _listening = false;
};

}  // namespace brevola::fakes

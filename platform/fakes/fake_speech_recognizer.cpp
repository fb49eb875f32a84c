/*
 * Imitates a recogniser's session, with signals emitted directly inside the calls. initialize()
 * has to make it available before listen() succeeds, and a session ends through finish(), whether
 * by stop(), cancel(), a final result or an error.
 */
#include "platform/fakes/fake_speech_recognizer.h"

#include "platform/services/platform_exception.h"

namespace brevola::fakes {

QCoro::Task<SpeechAvailability> FakeSpeechRecognizer::initialize() {
    ++initializeCalls;
    if (failInitialize)
        throw PlatformException(QStringLiteral("speech"), QStringLiteral("initialisation failed"));
    // Changes to nextAvailability take effect only here; a failed initialisation keeps the earlier
    // availability.
    _availability = nextAvailability;
    co_return availability();  // a copy: QCoro 0.8 moves from a co_returned lvalue
}

QCoro::Task<void> FakeSpeechRecognizer::listen(SpeechListenOptions options) {
    // Refused calls are recorded as well.
    listenCalls.append(options);
    if (!_availability.available)
        throw PlatformException(QStringLiteral("not_available"), _availability.reason);
    if (_listening)
        throw PlatformException(QStringLiteral("busy"), QStringLiteral("already listening"));
    // Set before the signal, so a slot asking isListening() gets true.
    _listening = true;
    Q_EMIT statusChanged(QString::fromLatin1(kStatusListening));
    co_return;
}

QCoro::Task<void> FakeSpeechRecognizer::stop() {
    ++stopCalls;
    if (_listening && stopWords)
        Q_EMIT resultReceived({*stopWords, true});
    // Does nothing if a slot already ended the session on the result.
    finish();
    co_return;
}

QCoro::Task<void> FakeSpeechRecognizer::cancel() {
    ++cancelCalls;
    finish();
    co_return;
}

QCoro::Task<QList<SpeechLocale>> FakeSpeechRecognizer::locales() {
    QList<SpeechLocale> copy = installedLocales;  // QCoro 0.8 moves from a co_returned lvalue
    co_return copy;
}

QCoro::Task<std::optional<SpeechLocale>> FakeSpeechRecognizer::systemLocale() {
    if (installedLocales.isEmpty())
        co_return std::nullopt;
    co_return installedLocales.front();
}

void FakeSpeechRecognizer::playResult(const QString& words, bool final) {
    Q_EMIT resultReceived({words, final});
    if (final)
        finish();
}

void FakeSpeechRecognizer::playError(const QString& message, bool permanent) {
    Q_EMIT errorOccurred({message, permanent});
    finish();
}

void FakeSpeechRecognizer::finish() {
    if (!_listening)
        return;
    // Cleared before the signals, so a slot that calls stop() or cancel() does not cause a second
    // pair of statuses.
    _listening = false;
    Q_EMIT statusChanged(QString::fromLatin1(kStatusNotListening));
    Q_EMIT statusChanged(QString::fromLatin1(kStatusDone));
}

}  // namespace brevola::fakes

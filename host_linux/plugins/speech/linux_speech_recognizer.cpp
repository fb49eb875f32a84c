/*
 * Runs one listening session at a time. load() reads the model, listen() starts the decoder and
 * then the sound source, and feed() sends each block of samples to a worker whose answers return
 * to onStep() as queued calls. The decoder is used only in jobs of the one-thread pool, so its
 * calls never overlap and keep their order. A session number, raised when a session starts and
 * ends, marks late answers so that they are dropped. stop() and cancel() both go through finish().
 */
#include "plugins/speech/linux_speech_recognizer.h"

#include "platform/services/platform_exception.h"
#include "plugins/speech/microphone_audio_source.h"

#include "base/async/fire_and_forget.h"
#include "base/async/worker.h"

#include <QPointer>

#include <mutex>

namespace brevola::host {

// Where the worker hands its steps back. Closed when the recogniser goes: the check and the
// post happen under one lock, so no worker posts to a recogniser being destroyed.
struct LinuxSpeechRecognizer::Mailbox {
    std::mutex mutex;
    QObject* receiver = nullptr;

    void post(std::function<void()> task) {
        std::lock_guard lock(mutex);
        // The call is queued with the receiver as its context, so it runs on the receiver's
        // thread, and Qt drops it if the receiver is destroyed before delivery.
        if (receiver != nullptr)
            QMetaObject::invokeMethod(receiver, std::move(task), Qt::QueuedConnection);
    }
    void close() {
        // Taking the lock waits for a post in progress; any later post finds no receiver and does
        // nothing.
        std::lock_guard lock(mutex);
        receiver = nullptr;
    }
};

namespace {

const SpeechLocale kEnglish{QStringLiteral("en_US"), QStringLiteral("English (United States)")};

}  // namespace

LinuxSpeechRecognizer::LinuxSpeechRecognizer(Options options, QObject* parent)
    : SpeechRecognizer(parent),
      _options(std::move(options)),
      _mailbox(std::make_shared<Mailbox>()),
      _loading([this] { return load(); }) {
    if (!_options.input)
        _options.input = std::make_shared<MicrophoneInput>();
    if (_options.modelFolder.isEmpty())
        _options.modelFolder = QString::fromLatin1(kDefaultSphinxModelFolder);
    // Blocks must be decoded in the order they were heard, and end() must come after the last of
    // them; a single thread gives that order.
    async::makeSerial(_pool);
    _mailbox->receiver = this;
}

// The order matters: the mailbox is closed first so that jobs still finishing cannot post here,
// then the source is stopped so that no new blocks arrive, and only then are the jobs awaited. The
// wait can last as long as a running model load.
LinuxSpeechRecognizer::~LinuxSpeechRecognizer() {
    _mailbox->close();
    if (_source)
        _source->stop();
    _pool.waitForDone();
}

QCoro::Task<SpeechAvailability> LinuxSpeechRecognizer::initialize() {
    if (_decoder)
        co_return availability();  // a copy: QCoro 0.8 moves from a co_returned lvalue
    auto loading = _loading.get();
    co_return co_await std::move(loading);
}

QCoro::Task<SpeechAvailability> LinuxSpeechRecognizer::load() {
    // The recogniser may be destroyed while the model loads, so after the wait no member may be
    // touched before this pointer is checked.
    QPointer<LinuxSpeechRecognizer> self(this);
    // Checked before the model, so that a machine without sound input does not load one for
    // nothing.
    const QString noInput = _options.input->unavailableReason();
    if (!noInput.isEmpty()) {
        _availability = {false, noInput};
        co_return availability();  // a copy: QCoro 0.8 moves from a co_returned lvalue
    }
    const SphinxModel model = SphinxModel::inFolder(_options.modelFolder);
    struct Loaded {
        std::shared_ptr<SphinxDecoder> decoder;
        QString error;
    };
    auto job = [model] {
        Loaded loaded;
        // The error text travels back inside the result, so the worker writes to nothing the
        // recogniser shares.
        loaded.decoder = SphinxDecoder::load(model, &loaded.error);
        return loaded;
    };
    auto task = async::runOnWorker(&_pool, std::move(job));
    Loaded loaded = co_await std::move(task);
    if (self.isNull())
        co_return SpeechAvailability{false, QStringLiteral("the recogniser is gone")};
    if (!loaded.decoder) {
        _availability = {false, QStringLiteral("no speech model: ") + loaded.error};
        co_return availability();  // a copy: QCoro 0.8 moves from a co_returned lvalue
    }
    // Set only on success, so a non-null decoder also means that loading has succeeded;
    // initialize() and the locale methods rely on it.
    _decoder = std::move(loaded.decoder);
    _availability = {true, {}};
    co_return availability();  // a copy: QCoro 0.8 moves from a co_returned lvalue
}

QCoro::Task<void> LinuxSpeechRecognizer::listen(SpeechListenOptions options) {
    if (!_availability.available || !_decoder)
        throw PlatformException(QStringLiteral("not_available"), _availability.reason);
    if (_listening)
        throw PlatformException(QStringLiteral("busy"), QStringLiteral("Already listening."));
    // An empty id stands for the model's own language, and both "en_US" and "en-US" are accepted;
    // "de_DE" is refused.
    if (!options.localeId.isEmpty() && options.localeId != kEnglish.localeId &&
        options.localeId != QLatin1String("en-US")) {
        throw PlatformException(QStringLiteral("unsupported_locale"),
                                QStringLiteral("No speech model for ") + options.localeId);
    }
    std::unique_ptr<AudioSource> source = _options.input->create();
    // _listening is still false during the wait below, so a second listen() gets past the busy
    // check. It raises the number, and the first call then finds its own outdated and throws
    // "not_started".
    const quint64 session = ++_session;
    auto startJob = [decoder = _decoder] {
        return decoder->start();
    };
    auto starting = async::runOnWorker(&_pool, std::move(startJob));
    QPointer<LinuxSpeechRecognizer> self(this);
    const bool started = co_await std::move(starting);
    if (self.isNull())
        co_return;
    if (!started || session != _session)
        throw PlatformException(QStringLiteral("not_started"), QStringLiteral("Cannot listen."));
    QString error;
    // Sound starts only after the decoder has, so no block can reach a decoder that is not ready.
    if (!source || !source->start(&error)) {
        throw PlatformException(QStringLiteral("audio_error"),
                                error.isEmpty() ? QStringLiteral("No sound input.") : error);
    }
    _source = std::move(source);
    // Set before the signals are connected, because feed() drops blocks while this is false.
    _listening = true;
    _heardSpeech = false;
    _partialResults = options.partialResults;
    _lastWords.clear();
    connect(_source.get(), &AudioSource::samplesReady, this, [this](QByteArray pcm) { feed(pcm); });
    connect(_source.get(), &AudioSource::finished, this, [this] {
        auto stopping = stop();
        async::fireAndForget(std::move(stopping), QStringLiteral("speech stop"));
    });
    connect(_source.get(), &AudioSource::failed, this, [this](QString message) {
        // The error goes out before the cancel, so listeners learn the cause before the closing
        // statuses.
        Q_EMIT errorOccurred({QStringLiteral("error_audio: ") + message, false});
        auto cancelling = cancel();
        async::fireAndForget(std::move(cancelling), QStringLiteral("speech cancel"));
    });
    Q_EMIT statusChanged(QString::fromLatin1(kStatusListening));
}

void LinuxSpeechRecognizer::feed(QByteArray pcm) {
    if (!_listening || _stopping || pcm.isEmpty())
        return;
    const quint64 session = _session;
    // The job holds its own references to the decoder and the mailbox, so both outlive the
    // recogniser if need be.
    auto job = [decoder = _decoder, mailbox = _mailbox, session, pcm = std::move(pcm)] {
        const SphinxDecoder::Step step = decoder->process(pcm);
        // Runs only while the recogniser lives (the mailbox); it checks the session.
        mailbox->post([mailbox, session, step] {
            auto* self = static_cast<LinuxSpeechRecognizer*>(mailbox->receiver);
            if (self != nullptr)
                self->onStep(session, step.hypothesis, step.inSpeech);
        });
    };
    _pool.start(std::move(job));
}

// Steps are still accepted while stopping, since _listening stays true until the final words are
// read. The hypotheses "", "hello", "hello", "hello world" emit two partial results: empty and
// repeated ones are skipped.
void LinuxSpeechRecognizer::onStep(quint64 session, QString hypothesis, bool inSpeech) {
    if (!_listening || session != _session)
        return;  // a late step of a session that has ended or was cancelled
    if (_partialResults && !hypothesis.isEmpty() && hypothesis != _lastWords) {
        _lastWords = hypothesis;
        Q_EMIT resultReceived({hypothesis, false});
    }
    // Silence before the first word does not end the session: with inSpeech false, false, true,
    // false, only the fourth step stops it.
    if (inSpeech) {
        _heardSpeech = true;
    } else if (_heardSpeech && !_stopping) {
        // The speaker paused after speaking: the utterance is complete.
        auto stopping = stop();
        async::fireAndForget(std::move(stopping), QStringLiteral("speech stop"));
    }
}

QCoro::Task<void> LinuxSpeechRecognizer::stop() {
    auto finishing = finish(true);
    co_await std::move(finishing);
}

QCoro::Task<void> LinuxSpeechRecognizer::cancel() {
    auto finishing = finish(false);
    co_await std::move(finishing);
}

void LinuxSpeechRecognizer::stopSource() {
    if (!_source)
        return;
    _source->stop();
    _source->disconnect(this);
    // release() leaves _source null without deleting the object, so a further call or the
    // destructor finds nothing to stop.
    _source.release()->deleteLater();  // it may be the sender of the current signal
}

QCoro::Task<void> LinuxSpeechRecognizer::finish(bool withResult) {
    // Without a session, or with one already ending, this returns at once; a second stop() does
    // not wait for the first.
    if (!_listening || _stopping)
        co_return;
    _stopping = true;
    // Stopped before the end job is queued, so no block can land behind it.
    stopSource();
    if (!withResult)
        ++_session;  // steps still on the worker are dropped
    QPointer<LinuxSpeechRecognizer> self(this);
    // Steps of the sound already heard are answered before this (one worker, in order), so
    // their partial results come before the final one.
    auto endJob = [decoder = _decoder] {
        // Runs after a cancel too; its words are then discarded.
        return decoder->end();
    };
    auto ending = async::runOnWorker(&_pool, std::move(endJob));
    const QString words = co_await std::move(ending);
    if (self.isNull())
        co_return;
    // The flags are cleared before the signals, so a slot that calls listen() is not refused as
    // busy.
    _listening = false;
    _stopping = false;
    ++_session;
    // The order is fixed: "notListening", then the final words unless cancelled, then "done". The
    // final result is sent even when the words are empty.
    Q_EMIT statusChanged(QString::fromLatin1(kStatusNotListening));
    if (withResult)
        Q_EMIT resultReceived({words, true});
    Q_EMIT statusChanged(QString::fromLatin1(kStatusDone));
}

QCoro::Task<QList<SpeechLocale>> LinuxSpeechRecognizer::locales() {
    // Empty until a model has been loaded.
    co_return _decoder ? QList<SpeechLocale>{kEnglish} : QList<SpeechLocale>{};
}

QCoro::Task<std::optional<SpeechLocale>> LinuxSpeechRecognizer::systemLocale() {
    if (!_decoder)
        co_return std::nullopt;
    // This is the model's language; the desktop's own setting is not consulted.
    co_return kEnglish;
}

}  // namespace brevola::host

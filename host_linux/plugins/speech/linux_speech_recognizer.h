#pragma once
// Speech recognition on Linux: sound from an AudioSource (the default input device) decoded by
// PocketSphinx on a worker thread of its own. Partial results follow every change of the best
// words; the final result comes when the speaker pauses, the sound ends, or stop() is called.

#include "platform/services/speech_recognizer.h"
#include "plugins/speech/audio_source.h"
#include "plugins/speech/sphinx_decoder.h"

#include "base/async/shared_future.h"

#include <QThreadPool>

#include <memory>

namespace brevola::host {

class LinuxSpeechRecognizer : public SpeechRecognizer {
    Q_OBJECT
public:
    struct Options {
        std::shared_ptr<AudioInput> input;  // none: the default input device
        QString modelFolder;                // empty: kDefaultSphinxModelFolder
    };

    explicit LinuxSpeechRecognizer(Options options, QObject* parent = nullptr);
    ~LinuxSpeechRecognizer() override;

    QCoro::Task<SpeechAvailability> initialize() override;
    SpeechAvailability availability() const override { return _availability; }
    bool isListening() const override { return _listening; }
    QCoro::Task<void> listen(SpeechListenOptions options) override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> cancel() override;
    QCoro::Task<QList<SpeechLocale>> locales() override;
    QCoro::Task<std::optional<SpeechLocale>> systemLocale() override;

    struct Mailbox;

private:
    QCoro::Task<SpeechAvailability> load();
    void feed(QByteArray pcm);
    void onStep(quint64 session, QString hypothesis, bool inSpeech);
    // Ends the running session (statuses "notListening", "done"), with the final words unless
    // cancelled.
    QCoro::Task<void> finish(bool withResult);
    void stopSource();

    Options _options;
    QThreadPool _pool;  // one thread: the decoder's
    std::shared_ptr<Mailbox> _mailbox;
    std::shared_ptr<SphinxDecoder> _decoder;
    async::SharedFuture<SpeechAvailability> _loading;
    SpeechAvailability _availability{false, QStringLiteral("not initialised")};
    std::unique_ptr<AudioSource> _source;
    bool _listening = false;
    bool _stopping = false;  // the final words are being read
    bool _heardSpeech = false;
    bool _partialResults = true;
    QString _lastWords;
    quint64 _session = 0;
};

}  // namespace brevola::host

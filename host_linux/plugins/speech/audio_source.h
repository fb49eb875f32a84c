#pragma once
// Where the recogniser's sound comes from: the default input device in the program, recorded
// speech in tests. Every source delivers 16 kHz mono signed 16-bit PCM (host byte order), the
// recogniser's own format.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace brevola::host {

inline constexpr int kSpeechSampleRate = 16000;

class AudioSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts delivering samples; false with *error set when it cannot.
    virtual bool start(QString* error) = 0;
    // Stops delivering; no signal follows.
    virtual void stop() = 0;

Q_SIGNALS:
    void samplesReady(QByteArray pcm);
    // The sound ended by itself (a recording at its end).
    void finished();
    // The device failed while running.
    void failed(QString error);
};

// Makes a source for each listening; tells why there is none.
class AudioInput {
public:
    virtual ~AudioInput() = default;
    // "" when a source can be made, else why not (for the logs).
    virtual QString unavailableReason() const = 0;
    virtual std::unique_ptr<AudioSource> create() = 0;
};

}  // namespace brevola::host

#pragma once
// The default sound input device through Qt Multimedia, converted to the recogniser's format.

#include "plugins/speech/audio_source.h"
#include "plugins/speech/pcm_converter.h"

#include <QAudioDevice>

#include <memory>

class QAudioSource;
class QIODevice;

namespace brevola::host {

class MicrophoneAudioSource : public AudioSource {
    Q_OBJECT
public:
    explicit MicrophoneAudioSource(QAudioDevice device);
    ~MicrophoneAudioSource() override;

    bool start(QString* error) override;
    void stop() override;

private:
    void readAvailable();

    QAudioDevice _device;
    std::unique_ptr<QAudioSource> _audio;
    std::unique_ptr<PcmConverter> _converter;
    QIODevice* _stream = nullptr;  // owned by _audio
};

class MicrophoneInput : public AudioInput {
public:
    QString unavailableReason() const override;
    std::unique_ptr<AudioSource> create() override;
};

}  // namespace brevola::host

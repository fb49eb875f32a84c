/*
 * Records from one input device and emits the sound in the recogniser's format. start() chooses
 * the device format and builds the converter before it opens the device; from then on each
 * readyRead sends the buffered bytes through the converter. stop() undoes this and may be called
 * repeatedly.
 */
#include "plugins/speech/microphone_audio_source.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

namespace brevola::host {

MicrophoneAudioSource::MicrophoneAudioSource(QAudioDevice device) : _device(std::move(device)) {}

MicrophoneAudioSource::~MicrophoneAudioSource() {
    stop();
}

bool MicrophoneAudioSource::start(QString* error) {
    if (_device.isNull()) {
        *error = QStringLiteral("no sound input device");
        return false;
    }
    QAudioFormat wanted;
    wanted.setSampleRate(kSpeechSampleRate);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    // The device's own format is converted here when it cannot give the recogniser's.
    const QAudioFormat format =
        _device.isFormatSupported(wanted) ? wanted : _device.preferredFormat();
    // A new converter for each start, so no leftover bytes or samples of an earlier recording get
    // in.
    _converter = std::make_unique<PcmConverter>(format);
    if (!_converter->isValid()) {
        *error = QStringLiteral("the sound input device gives no usable format");
        return false;
    }
    _audio = std::make_unique<QAudioSource>(_device, format);
    _stream = _audio->start();
    if (_stream == nullptr || _audio->error() != QAudio::NoError) {
        *error = QStringLiteral("the sound input device cannot be opened");
        // Cleared so that stop() sees a source that is not running.
        _audio.reset();
        _stream = nullptr;
        return false;
    }
    connect(_stream, &QIODevice::readyRead, this, [this] { readAvailable(); });
    connect(_audio.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        // Other state changes, such as going idle, are not failures; only a stop with an error is.
        if (state == QAudio::StoppedState && _audio && _audio->error() != QAudio::NoError)
            Q_EMIT failed(QStringLiteral("the sound input device stopped"));
    });
    return true;
}

void MicrophoneAudioSource::readAvailable() {
    if (_stream == nullptr)
        return;
    const QByteArray raw = _stream->readAll();
    const QByteArray pcm = _converter->convert(raw);
    // Empty when the bytes read did not complete an output sample.
    if (!pcm.isEmpty())
        Q_EMIT samplesReady(pcm);
}

void MicrophoneAudioSource::stop() {
    if (!_audio)
        return;
    // Disconnected before stopping, because stopping changes the state and no signal may follow
    // stop().
    _audio->disconnect(this);
    if (_stream != nullptr)
        _stream->disconnect(this);
    _audio->stop();
    _audio.reset();
    // The stream belonged to _audio and is gone with it.
    _stream = nullptr;
}

QString MicrophoneInput::unavailableReason() const {
    if (QMediaDevices::audioInputs().isEmpty())
        return QStringLiteral("no sound input device");
    return {};
}

std::unique_ptr<AudioSource> MicrophoneInput::create() {
    // Looked up at each call, so a changed default device is used from the next listening on.
    // Without any device this is a null one, which start() reports.
    return std::make_unique<MicrophoneAudioSource>(QMediaDevices::defaultAudioInput());
}

}  // namespace brevola::host

#pragma once
// Turns what a sound device delivers (any rate, channels and sample format) into the
// recogniser's 16 kHz mono 16-bit PCM. Keeps its state between chunks, so a frame or a
// resampling step cut by a chunk boundary carries over.

#include <QAudioFormat>
#include <QByteArray>

namespace brevola::host {

class PcmConverter {
public:
    explicit PcmConverter(QAudioFormat from);

    // False for a format it cannot read (no rate, no channels, unknown sample format).
    bool isValid() const;
    QByteArray convert(const QByteArray& chunk);

private:
    float sampleAt(const char* frame, int channel) const;

    QAudioFormat _from;
    QByteArray _partial;   // bytes of an incomplete frame
    double _position = 0;  // of the next output sample, in input frames after _previous
    float _previous = 0;   // the last input frame's mono value
    bool _started = false;
};

}  // namespace brevola::host

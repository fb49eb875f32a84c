/*
 * Converts a PCM stream to 16 kHz mono 16-bit samples by averaging the channels and interpolating
 * linearly. Chunks may be cut anywhere: incomplete frames, the last mono value and the reading
 * position are carried from one convert() call to the next. One converter therefore serves one
 * stream, with its chunks in order.
 */
#include "plugins/speech/pcm_converter.h"

#include "plugins/speech/audio_source.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace brevola::host {

PcmConverter::PcmConverter(QAudioFormat from) : _from(from) {}

bool PcmConverter::isValid() const {
    // Also keeps convert() from dividing by a frame size of zero.
    return _from.sampleRate() > 0 && _from.channelCount() > 0 && _from.bytesPerSample() > 0 &&
           _from.sampleFormat() != QAudioFormat::Unknown;
}

float PcmConverter::sampleAt(const char* frame, int channel) const {
    const char* at = frame + channel * _from.bytesPerSample();
    switch (_from.sampleFormat()) {
        case QAudioFormat::UInt8:
            // Unsigned samples are centred on 128: 0 gives -1, 128 gives 0 and 255 gives about
            // 0.99.
            return (static_cast<uint8_t>(*at) - 128) / 128.0f;
        case QAudioFormat::Int16: {
            int16_t v;
            // Copied rather than cast, since the address need not be aligned for the type.
            std::memcpy(&v, at, sizeof v);
            return v / 32768.0f;
        }
        case QAudioFormat::Int32: {
            int32_t v;
            std::memcpy(&v, at, sizeof v);
            return static_cast<float>(v / 2147483648.0);
        }
        case QAudioFormat::Float: {
            float v;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
        default:
            return 0;
    }
}

QByteArray PcmConverter::convert(const QByteArray& chunk) {
    if (!isValid())
        return {};
    _partial.append(chunk);
    const int frameBytes = _from.bytesPerFrame();
    // Ten bytes of 16-bit stereo (4 bytes a frame) make two frames; the other two bytes wait for
    // the next chunk.
    const qsizetype frames = _partial.size() / frameBytes;
    const int channels = _from.channelCount();

    std::vector<float> mono(static_cast<size_t>(frames));
    for (qsizetype f = 0; f < frames; ++f) {
        const char* frame = _partial.constData() + f * frameBytes;
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            sum += sampleAt(frame, c);
        }
        mono[static_cast<size_t>(f)] = sum / channels;
    }
    _partial.remove(0, frames * frameBytes);

    // Linear interpolation between the previous frame (index -1) and the new ones.
    const double step = static_cast<double>(_from.sampleRate()) / kSpeechSampleRate;
    if (!_started && !mono.empty()) {
        _previous = mono.front();
        _started = true;
        _position = 1;  // the first output sample is the first input frame
    }
    QByteArray out;
    const auto value = [&](qsizetype index) {
        return index < 0 ? _previous : mono[static_cast<size_t>(index)];
    };
    // Position 0 is the previous frame and 1 is mono[0]. At 48 kHz the step is 3: four frames give
    // outputs at 1 and 4, and the next position, 7, becomes 3 for the following chunk.
    while (_position <= static_cast<double>(frames)) {
        const auto below = static_cast<qsizetype>(std::floor(_position)) - 1;
        const double fraction = _position - std::floor(_position);
        const float a = value(below);
        // At a whole position the next frame is not read; at the last position it would lie past
        // the end. Position 3.75 mixes a quarter of mono[2] with three quarters of mono[3].
        const float b = fraction > 0 ? value(below + 1) : a;
        const float v = a + static_cast<float>(fraction) * (b - a);
        // The inverse of reading a 16-bit sample (v / 32768), so 16-bit input passes unchanged.
        const auto sample =
            static_cast<int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
        // A float sample of 1.0 scales to 32768 and is held at 32767 instead of wrapping to a
        // negative value.
        out.append(reinterpret_cast<const char*>(&sample), sizeof sample);
        _position += step;
    }
    if (frames > 0) {
        _previous = mono.back();
        _position -= static_cast<double>(frames);
    }
    return out;
}

}  // namespace brevola::host

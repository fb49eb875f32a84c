/*
 * Makes and checks UUID texts. v1() turns the system clock into a count of 100 ns ticks, forces it
 * above the last one handed out, and packs it with a node id and clock sequence drawn once per
 * process; v4() leaves the work to QUuid. The shared state is used under its mutex, and the text
 * is built from copies after the lock is released.
 */
#include "base/uuid.h"

#include <QRandomGenerator>
#include <QUuid>

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace brevola {

namespace {

// 100-nanosecond intervals between 1582-10-15 and 1970-01-01.
constexpr std::uint64_t gregorianOffset = 0x01B21DD213814000ULL;

struct V1State {
    std::mutex mutex;
    std::uint64_t lastTimestamp = 0;
    std::uint16_t clockSequence = 0;
    std::array<std::uint8_t, 6> node{};

    V1State() {
        auto* random = QRandomGenerator::system();
        clockSequence = static_cast<std::uint16_t>(random->generate() & 0x3FFF);
        const quint64 bits = random->generate64();
        for (int i = 0; i < 6; ++i) {
            node[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
        node[0] |= 0x01;  // a random node id, not a network card's
    }
};

V1State& v1State() {
    static V1State state;
    return state;
}

// Pads with zeros but does not cut, so the value must already fit the width; v1() masks its parts
// for that.
QString hex(std::uint64_t value, int digits) {
    return QString::number(value, 16).rightJustified(digits, QLatin1Char('0'));
}

}  // namespace

QString Uuid::v1() {
    using namespace std::chrono;
    const auto now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    std::uint64_t timestamp = static_cast<std::uint64_t>(now / 100) + gregorianOffset;
    V1State& state = v1State();
    std::array<std::uint8_t, 6> node;
    std::uint16_t sequence;
    {
        std::lock_guard lock(state.mutex);
        // Two calls within one tick T get T and T + 1; after the clock is set back, values go on
        // counting up from the last one.
        if (timestamp <= state.lastTimestamp) {
            timestamp = state.lastTimestamp + 1;
        }
        state.lastTimestamp = timestamp;
        node = state.node;
        sequence = state.clockSequence;
    }
    const std::uint64_t timeLow = timestamp & 0xFFFFFFFFULL;
    const std::uint64_t timeMid = (timestamp >> 32) & 0xFFFF;
    // The top four bits give way to the version: 0x01EE there becomes 11ee in the text.
    const std::uint64_t timeHigh = ((timestamp >> 48) & 0x0FFF) | 0x1000;
    // The two top bits mark the variant, so a sequence of 0x0005 prints as 8005.
    const std::uint64_t clockSeq = (sequence & 0x3FFF) | 0x8000;
    std::uint64_t nodeValue = 0;
    for (std::uint8_t b : node) {
        nodeValue = (nodeValue << 8) | b;
    }
    return hex(timeLow, 8) + QLatin1Char('-') + hex(timeMid, 4) + QLatin1Char('-') +
           hex(timeHigh, 4) + QLatin1Char('-') + hex(clockSeq, 4) + QLatin1Char('-') +
           hex(nodeValue, 12);
}

QString Uuid::v4() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

bool Uuid::isValid(const QString& text) {
    if (text.size() != 36) {
        return false;
    }
    for (int i = 0; i < 36; ++i) {
        const char16_t c = text[i].unicode();
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hexDigit =
            (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (dash ? c != u'-' : !hexDigit) {
            return false;
        }
    }
    return true;
}

int Uuid::version(const QString& text) {
    // Index 14 is the first digit of the third group, where the version stands; isValid() has
    // already made sure that it exists and is a hex digit.
    return isValid(text) ? QString(text[14]).toInt(nullptr, 16) : 0;
}

}  // namespace brevola

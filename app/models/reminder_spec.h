#pragma once

#include <QHashFunctions>
#include <QString>

namespace brevola {

// The reminder of a repeat rule: a local time of day, leadDays before each occurrence.
struct ReminderSpec {
    int hour = 0;      // 0..23
    int minute = 0;    // 0..59
    int leadDays = 0;  // >= 0

    // "08:05"
    QString timeLabel() const {
        return QStringLiteral("%1:%2")
            .arg(hour, 2, 10, QLatin1Char('0'))
            .arg(minute, 2, 10, QLatin1Char('0'));
    }

    friend bool operator==(const ReminderSpec&, const ReminderSpec&) = default;
};

inline size_t qHash(const ReminderSpec& spec, size_t seed = 0) {
    return qHashMulti(seed, spec.hour, spec.minute, spec.leadDays);
}

}  // namespace brevola

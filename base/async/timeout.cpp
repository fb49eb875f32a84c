/*
 * Words a TimeoutError's message from its limit: a whole number of seconds is given in seconds, so
 * 1000 reads "1 second", and other limits in milliseconds, so 1500 reads "1500 ms".
 */
#include "base/async/timeout.h"

#include <QString>

namespace brevola::async {

namespace {

std::string limitText(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    if (ms % 1000 == 0) {
        const auto s = ms / 1000;
        return QStringLiteral("Timed out after %1 %2")
            .arg(s)
            .arg(s == 1 ? "second" : "seconds")
            .toStdString();
    }
    return QStringLiteral("Timed out after %1 ms").arg(ms).toStdString();
}

}  // namespace

TimeoutError::TimeoutError(std::chrono::milliseconds limit)
    : std::runtime_error(limitText(limit)), _limit(limit) {}

}  // namespace brevola::async

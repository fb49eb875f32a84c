#pragma once
// Spins the event loop until a condition holds or the limit passes.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>

namespace brevola::test {

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    // Sleeps until the next event rather than spinning (QCoreApplication::processEvents never
    // waits); the tick wakes it for conditions that another thread changes without an event.
    QTimer tick;
    tick.start(std::chrono::milliseconds(5));
    QEventLoop loop;
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace brevola::test

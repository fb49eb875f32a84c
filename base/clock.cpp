/*
 * Keeps one atomic pointer to the installed clock, which current() loads on each call and
 * setCurrent() swaps; null stands for the system clock. An installed clock must outlive its last
 * use.
 */
#include "base/clock.h"

#include <chrono>

namespace brevola {

namespace {
std::atomic<const Clock*> installedClock{nullptr};
}

const Clock& Clock::current() {
    const Clock* clock = installedClock.load();
    return clock ? *clock : SystemClock::instance();
}

const Clock* Clock::setCurrent(const Clock* clock) {
    return installedClock.exchange(clock);
}

std::int64_t SystemClock::nowMicrosecondsSinceEpoch() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

const SystemClock& SystemClock::instance() {
    static const SystemClock clock;
    return clock;
}

}  // namespace brevola

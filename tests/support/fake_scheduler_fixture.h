#pragma once

#include "base/clock.h"
#include "base/scheduler.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace brevola::test {

// Installs a FakeScheduler and a FakeClock that moves with it while alive: advance() runs
// every timer that falls due, in time order, and "now" follows.
class ScopedFakeScheduler {
public:
    explicit ScopedFakeScheduler(DateTime start = DateTime::utc(2024, 1, 1, 12))
        : _clock(start),
          _scheduler(&_clock),
          _previousClock(Clock::setCurrent(&_clock)),
          _previousScheduler(Scheduler::setCurrent(&_scheduler)) {}
    ~ScopedFakeScheduler() {
        Scheduler::setCurrent(_previousScheduler);
        Clock::setCurrent(_previousClock);
    }
    ScopedFakeScheduler(const ScopedFakeScheduler&) = delete;
    ScopedFakeScheduler& operator=(const ScopedFakeScheduler&) = delete;

    FakeScheduler& scheduler() { return _scheduler; }
    FakeClock& clock() { return _clock; }
    void advance(Scheduler::Ms by) { _scheduler.advance(by); }

private:
    FakeClock _clock;
    FakeScheduler _scheduler;
    const Clock* _previousClock;
    Scheduler* _previousScheduler;
};

// A test whose timers and "now" move only with time.advance(...).
class FakeSchedulerTest : public ::testing::Test {
protected:
    ScopedFakeScheduler time;
};

}  // namespace brevola::test

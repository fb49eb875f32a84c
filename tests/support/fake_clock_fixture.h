#pragma once

#include "base/clock.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace brevola::test {

// Installs a FakeClock as the process clock while alive.
class ScopedFakeClock {
public:
    explicit ScopedFakeClock(DateTime start = DateTime::utc(2024, 1, 1, 12))
        : _clock(start), _previous(Clock::setCurrent(&_clock)) {}
    ~ScopedFakeClock() { Clock::setCurrent(_previous); }
    ScopedFakeClock(const ScopedFakeClock&) = delete;
    ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

    FakeClock& clock() { return _clock; }
    void set(const DateTime& value) { _clock.set(value); }
    void advance(Duration by) { _clock.advance(by); }

private:
    FakeClock _clock;
    const Clock* _previous;
};

// A test whose "now" stands at 2024-01-01 12:00 UTC until moved with clock.set/advance.
class FakeClockTest : public ::testing::Test {
protected:
    ScopedFakeClock clock;
};

}  // namespace brevola::test

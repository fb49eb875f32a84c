#pragma once

#include "base/date_time.h"

#include <atomic>
#include <cstdint>

namespace brevola {

// The seam for the current time. Code asks DateTime::now() (or Clock::current()); tests
// install a FakeClock so that nothing depends on the wall clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMicrosecondsSinceEpoch() const = 0;

    DateTime now() const {
        return DateTime::fromMicrosecondsSinceEpoch(nowMicrosecondsSinceEpoch());
    }

    // The process-wide clock; the system clock unless one was installed.
    static const Clock& current();
    // Installs a clock (nullptr restores the system clock) and returns the previous one
    // (nullptr when that was the system clock). The caller keeps ownership.
    static const Clock* setCurrent(const Clock* clock);
};

class SystemClock final : public Clock {
public:
    std::int64_t nowMicrosecondsSinceEpoch() const override;
    static const SystemClock& instance();
};

// A clock that stands still until told otherwise.
class FakeClock final : public Clock {
public:
    explicit FakeClock(DateTime start = DateTime::utc(2024, 1, 1, 12))
        : _us(start.microsecondsSinceEpoch()) {}

    std::int64_t nowMicrosecondsSinceEpoch() const override { return _us.load(); }
    void set(const DateTime& value) { _us.store(value.microsecondsSinceEpoch()); }
    void advance(Duration by) { _us.fetch_add(by.count()); }

private:
    std::atomic<std::int64_t> _us;
};

}  // namespace brevola

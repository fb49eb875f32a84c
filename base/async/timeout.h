#pragma once

#include "base/async/outcome.h"
#include "base/scheduler.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace brevola::async {

class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(std::chrono::milliseconds limit);
    std::chrono::milliseconds limit() const { return _limit; }

private:
    std::chrono::milliseconds _limit;
};

namespace detail {

template <typename T>
struct Race {
    Outcome<T> outcome;
    bool done = false;
    std::coroutine_handle<> waiter;
    QObject guard;  // context of the timer: gone with the race, so a late timer does nothing

    void resumeWaiter() {
        if (auto handle = std::exchange(waiter, {})) {
            handle.resume();  // may destroy this race; touch nothing afterwards
        }
    }
};

}  // namespace detail

// Waits for the task at most `limit`. On time-out it throws TimeoutError and stops waiting
// but does not cancel the work: the task runs on, and its later result or error is dropped.
template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit) {
    auto race = std::make_shared<detail::Race<T>>();
    std::weak_ptr<detail::Race<T>> weak = race;
    auto deliver = [weak](detail::Outcome<T> outcome) {
        if (auto r = weak.lock(); r && !r->done) {
            r->outcome = std::move(outcome);
            r->done = true;
            r->resumeWaiter();
        }
    };
    detail::awaitInto(std::move(task), std::move(deliver));
    if (!race->done) {
        detail::Race<T>* raw = race.get();
        auto expire = [raw]() {
            raw->resumeWaiter();
        };
        // Through the scheduler seam, so that tests move the limit on with a fake one.
        Scheduler::current().callLater(std::max(limit, std::chrono::milliseconds(0)), &race->guard,
                                       std::move(expire));
        detail::ParkAwaiter park{&race->waiter, false};
        co_await park;
    }
    if (!race->done) {
        throw TimeoutError(limit);
    }
    co_return race->outcome.take();
}

}  // namespace brevola::async

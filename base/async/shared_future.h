#pragma once

#include "base/async/outcome.h"

#include <functional>
#include <memory>
#include <vector>

namespace brevola::async {

// A single-flight shared result: the first get() starts the work, later callers await the
// same flight, and once it succeeded everybody gets (a copy of) its value without new work.
// A failure reaches all who waited on that flight and is then forgotten, so the next get()
// starts over. The factory must not be a capturing lambda coroutine; a plain lambda that
// calls a coroutine function is fine.
template <typename T>
class SharedFuture {
public:
    using Factory = std::function<QCoro::Task<T>()>;

    explicit SharedFuture(Factory factory) : _state(std::make_shared<State>()) {
        _state->factory = std::move(factory);
    }

    QCoro::Task<T> get() const { return await(_state); }

    bool hasValue() const { return _state->completed != nullptr; }
    bool isRunning() const { return _state->running != nullptr; }
    // Forgets a kept value; a flight under way still answers its waiters but is not kept.
    void reset() {
        _state->completed.reset();
        _state->running.reset();
    }

private:
    struct Flight {
        detail::Outcome<T> outcome;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };
    struct State {
        Factory factory;
        std::shared_ptr<Flight> running;
        std::shared_ptr<Flight> completed;
    };

    struct FlightAwaiter {
        Flight* flight;
        bool await_ready() const noexcept { return flight->done; }
        void await_suspend(std::coroutine_handle<> handle) { flight->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    static std::shared_ptr<Flight> start(const std::shared_ptr<State>& state) {
        auto flight = std::make_shared<Flight>();
        state->running = flight;
        std::weak_ptr<State> weak = state;
        auto finish = [weak, flight](detail::Outcome<T> outcome) {
            flight->outcome = std::move(outcome);
            flight->done = true;
            if (auto s = weak.lock(); s && s->running == flight) {
                s->running.reset();
                if (!flight->outcome.error) {
                    s->completed = flight;
                }
            }
            auto waiters = std::exchange(flight->waiters, {});
            for (auto handle : waiters) {
                handle.resume();
            }
        };
        QCoro::Task<T> work;
        try {
            work = state->factory();
        } catch (...) {
            detail::Outcome<T> failed;
            failed.error = std::current_exception();
            finish(std::move(failed));
            return flight;
        }
        detail::awaitInto(std::move(work), std::move(finish));
        return flight;
    }

    static QCoro::Task<T> await(std::shared_ptr<State> state) {
        std::shared_ptr<Flight> flight = state->completed;
        if (!flight) {
            flight = state->running ? state->running : start(state);
        }
        FlightAwaiter wait{flight.get()};
        co_await wait;
        co_return flight->outcome.copy();
    }

    std::shared_ptr<State> _state;
};

}  // namespace brevola::async

#pragma once
// One run at a time, and one follow-up: a request while a run is under way only marks that
// another run must follow it, however many requests arrive meanwhile. Loads of a notifier and
// the synchronisation both work this way, so that no change asked for during a run is missed
// and no two runs overlap.

#include "base/async/outcome.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace brevola::async {

class SingleFlightRunner {
public:
    // The body must not be a capturing lambda coroutine; a plain lambda that calls a
    // coroutine function is fine.
    using Body = std::function<QCoro::Task<void>()>;

    explicit SingleFlightRunner(Body body) : _state(std::make_shared<State>()) {
        _state->body = std::move(body);
    }

    // Completes when a run that started at or after this request has finished; that run's
    // failure is rethrown to the requests it covered (and forgotten: later runs start anew).
    QCoro::Task<void> run() const { return request(_state); }
    // Starts or marks a run without waiting for it; a failure is dropped (the body reports
    // its own errors).
    void trigger() const {
        detail::awaitInto(request(_state), [](detail::Outcome<void>) {});
    }

    bool isRunning() const { return _state->running != nullptr; }
    bool followUpPending() const { return _state->next != nullptr; }

private:
    struct Flight {
        detail::Outcome<void> outcome;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };
    struct State {
        Body body;
        std::shared_ptr<Flight> running;
        std::shared_ptr<Flight> next;
    };
    struct FlightAwaiter {
        Flight* flight;
        bool await_ready() const noexcept { return flight->done; }
        void await_suspend(std::coroutine_handle<> handle) { flight->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    static void start(const std::shared_ptr<State>& state, std::shared_ptr<Flight> flight) {
        state->running = flight;
        std::weak_ptr<State> weak = state;
        auto finish = [weak, flight](detail::Outcome<void> outcome) {
            flight->outcome = std::move(outcome);
            flight->done = true;
            if (auto s = weak.lock(); s && s->running == flight) {
                s->running.reset();
                if (auto follow = std::exchange(s->next, nullptr)) {
                    start(s, follow);
                }
            }
            auto waiters = std::exchange(flight->waiters, {});
            for (auto handle : waiters) {
                handle.resume();
            }
        };
        QCoro::Task<void> work;
        try {
            work = state->body();
        } catch (...) {
            detail::Outcome<void> failed;
            failed.error = std::current_exception();
            finish(std::move(failed));
            return;
        }
        detail::awaitInto(std::move(work), std::move(finish));
    }

    static QCoro::Task<void> request(std::shared_ptr<State> state) {
        std::shared_ptr<Flight> flight;
        if (!state->running) {
            flight = std::make_shared<Flight>();
            start(state, flight);
        } else {
            if (!state->next) {
                state->next = std::make_shared<Flight>();
            }
            flight = state->next;
        }
        FlightAwaiter wait{flight.get()};
        co_await wait;
        flight->outcome.copy();
    }

    std::shared_ptr<State> _state;
};

}  // namespace brevola::async

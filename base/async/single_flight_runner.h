#pragma once
// One run at a time, and one follow-up: a request while a run is under way only marks that
// another run must follow it, however many requests arrive meanwhile. Loads of a notifier and
// the synchronisation both work this way, so that no change asked for during a run is missed
// and no two runs overlap.
//
// The follow-up starts on the next turn of the event loop, not from inside the end of the run
// before it: by then the requests of that run have been resumed and its coroutine frames are
// gone, so the next run never starts inside the last one's completion and requests complete
// in the order of their runs. Requests made in between join the follow-up.

#include "base/async/outcome.h"

#include <QCoreApplication>
#include <QMetaObject>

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

    // A run is under way or about to start.
    bool isRunning() const { return _state->running != nullptr; }
    bool followUpPending() const {
        return _state->next != nullptr || (_state->running && !_state->running->started);
    }

private:
    struct Flight {
        detail::Outcome<void> outcome;
        bool started = false;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };
    struct State {
        Body body;
        std::shared_ptr<Flight> running;  // started, or its start is queued
        std::shared_ptr<Flight> next;     // asked for while `running` runs
    };
    struct FlightAwaiter {
        Flight* flight;
        bool await_ready() const noexcept { return flight->done; }
        void await_suspend(std::coroutine_handle<> handle) { flight->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    static void finish(const std::weak_ptr<State>& weak, const std::shared_ptr<Flight>& flight,
                       detail::Outcome<void> outcome) {
        flight->outcome = std::move(outcome);
        flight->done = true;
        std::shared_ptr<Flight> follow;
        if (auto s = weak.lock(); s && s->running == flight) {
            follow = std::exchange(s->next, nullptr);
            s->running = follow;
        }
        if (follow)
            queueStart(weak, follow);
        auto waiters = std::exchange(flight->waiters, {});
        for (auto handle : waiters) {
            handle.resume();
        }
    }

    static void queueStart(std::weak_ptr<State> weak, std::shared_ptr<Flight> flight) {
        auto begin = [weak, flight] {
            if (auto s = weak.lock(); s && s->running == flight && !flight->started)
                start(s, flight);
        };
        if (QCoreApplication* loop = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(loop, std::move(begin), Qt::QueuedConnection);
        } else {
            begin();  // no event loop: nothing else can run in between anyway
        }
    }

    static void start(const std::shared_ptr<State>& state, std::shared_ptr<Flight> flight) {
        state->running = flight;
        flight->started = true;
        std::weak_ptr<State> weak = state;
        auto done = [weak, flight](detail::Outcome<void> outcome) {
            finish(weak, flight, std::move(outcome));
        };
        QCoro::Task<void> work;
        try {
            work = state->body();
        } catch (...) {
            detail::Outcome<void> failed;
            failed.error = std::current_exception();
            finish(weak, flight, std::move(failed));
            return;
        }
        detail::awaitInto(std::move(work), std::move(done));
    }

    static QCoro::Task<void> request(std::shared_ptr<State> state) {
        std::shared_ptr<Flight> flight;
        if (!state->running) {
            flight = std::make_shared<Flight>();
            start(state, flight);
        } else if (!state->running->started) {
            flight = state->running;  // a follow-up that has not started yet covers this one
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

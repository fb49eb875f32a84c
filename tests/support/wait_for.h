#pragma once

#include "base/async/outcome.h"
#include "support/printers.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace brevola::test {

// Thrown by waitFor when the task did not finish in time.
class WaitTimeout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
template <typename T>
struct Wait {
    async::detail::Outcome<T> outcome;
    bool done = false;
    QEventLoop* loop = nullptr;
};
}  // namespace detail

// Runs the event loop until the task finishes or the limit passes; returns its value or
// rethrows its exception. (QCoro::waitFor never returns when the task throws.) Call it
// qualified, test::waitFor(...): QCoro's waitFor is found by argument-dependent lookup.
template <typename T>
T waitFor(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto state = std::make_shared<detail::Wait<T>>();
    std::weak_ptr<detail::Wait<T>> weak = state;
    auto finish = [weak](async::detail::Outcome<T> outcome) {
        if (auto s = weak.lock()) {
            s->outcome = std::move(outcome);
            s->done = true;
            if (s->loop) {
                s->loop->quit();
            }
        }
    };
    async::detail::awaitInto(std::move(task), std::move(finish));
    if (!state->done) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(limit);
        state->loop = &loop;
        loop.exec();
        state->loop = nullptr;
    }
    if (!state->done) {
        throw WaitTimeout("waitFor: the task did not finish within " +
                          std::to_string(limit.count()) + " ms");
    }
    return state->outcome.take();
}

// Runs the event loop for a while (timers, queued calls, deferred deletes).
inline void spinFor(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace brevola::test

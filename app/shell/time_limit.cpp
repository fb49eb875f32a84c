/*
 * Races a task against a single-shot timer and resumes the waiting coroutine for whichever ends
 * first. The waiter owns the shared Race, while the task's side holds it weakly, so a late result
 * finds nothing to write to.
 */
#include "shell/time_limit.h"

#include <QObject>
#include <QTimer>

#include <coroutine>
#include <exception>
#include <memory>

namespace brevola {
namespace {

struct Race {
    bool done = false;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    QObject guard;  // the timer's context: gone with the race

    // The handle is cleared before resuming, so a second wake does nothing. Resuming may destroy
    // the race, so no member may be touched afterwards.
    void wake() {
        if (auto handle = std::exchange(waiter, {})) handle.resume();
    }
};

struct Park {
    Race* race;
    bool await_ready() const noexcept { return race->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { race->waiter = handle; }
    void await_resume() const noexcept {}
};

QCoro::Task<void> finishInto(QCoro::Task<void> task, std::weak_ptr<Race> weak) {
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    if (auto race = weak.lock(); race && !race->done) {
        race->done = true;
        race->error = error;
        race->wake();
    }
}

}  // namespace

TimeLimitError::TimeLimitError(std::chrono::milliseconds limit)
    : std::runtime_error("TimeoutException after " + std::to_string(limit.count()) +
                         " ms: Future not completed") {}

QCoro::Task<void> waitAtMost(QCoro::Task<void> task, std::chrono::milliseconds limit) {
    auto race = std::make_shared<Race>();
    std::weak_ptr<Race> weak = race;
    finishInto(std::move(task), weak);  // runs on by itself; its frame frees itself when done
    // A task that finished without suspending has already set done, so neither timer nor
    // suspension is needed.
    if (!race->done) {
        Race* raw = race.get();
        auto expire = [raw] { raw->wake(); };
        QTimer::singleShot(std::max(limit, std::chrono::milliseconds(0)), &race->guard,
                           std::move(expire));
        Park park{raw};
        co_await park;
    }
    // Waking with done still false means the timer came first, because finishInto sets it before
    // waking.
    if (!race->done) throw TimeLimitError(limit);
    if (race->error) std::rethrow_exception(race->error);
}

}  // namespace brevola

#pragma once
// Waiting in tests: spin the event loop until a condition holds or a task ends, with a time
// limit (QCoro::waitFor hangs when a task throws).

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace brevola::test {

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

namespace detail {
template <class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template <class T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> out) {
    try {
        T value = co_await task;
        out->value.emplace(std::move(value));
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}
}  // namespace detail

// The task's value; its exception is rethrown; a task still running at the limit throws.
template <class T>
T waitForTask(QCoro::Task<T> task, int timeoutMs = 10000) {
    auto outcome = std::make_shared<detail::Outcome<T>>();
    auto runner = detail::capture(std::move(task), outcome);
    if (!waitUntil([&] { return outcome->done; }, timeoutMs)) {
        throw std::runtime_error("task did not finish in time");
    }
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    return std::move(*outcome->value);
}

}  // namespace brevola::test

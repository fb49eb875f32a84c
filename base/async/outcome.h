#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace brevola::async::detail {

// The result of a finished piece of work: a value (none for void) or an exception.
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;

    T take() {
        if (error) {
            std::rethrow_exception(error);
        }
        return std::move(*value);
    }
    T copy() const {
        if (error) {
            std::rethrow_exception(error);
        }
        return *value;
    }
};

template <>
struct Outcome<void> {
    std::exception_ptr error;

    void take() const {
        if (error) {
            std::rethrow_exception(error);
        }
    }
    void copy() const { take(); }
};

// Awaits the task and hands its outcome to done. Nobody awaits the returned task: its frame
// lives until the work ends (QCoro frees a finished frame whose Task is gone), so callers
// drop it. done must not throw.
template <typename T, typename Done>
QCoro::Task<void> awaitInto(QCoro::Task<T> task, Done done) {
    Outcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            T value = co_await task;
            outcome.value.emplace(std::move(value));
        }
    } catch (...) {
        outcome.error = std::current_exception();
    }
    done(std::move(outcome));
}

// Parks one coroutine until someone resumes the handle it leaves in *slot.
struct ParkAwaiter {
    std::coroutine_handle<>* slot;
    bool ready;

    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { *slot = handle; }
    void await_resume() const noexcept {}
};

}  // namespace brevola::async::detail

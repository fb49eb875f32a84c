/*
 * Lets an ordinary test function block on a task or future while the Qt event loop keeps running.
 * wait() starts drive(), which awaits the task and leaves its value or exception in a WaitState
 * that both share; a future is first wrapped in a task.
 */
#pragma once

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <QEventLoop>
#include <QFuture>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace brevola::sqltest {

template <class T>
struct WaitState {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop* loop = nullptr;
};
template <>
struct WaitState<void> {
    std::exception_ptr error;
    bool done = false;
    QEventLoop* loop = nullptr;
};

template <class T>
QCoro::Task<void> drive(QCoro::Task<T> task, std::shared_ptr<WaitState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            state->value = co_await task;
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    // No loop is set when the task ends before wait() starts one; the done flag then lets wait()
    // skip the loop.
    if (state->loop)
        state->loop->quit();
}

// Runs the event loop until the task ends (10 s at most); returns its value or rethrows.
template <class T>
T wait(QCoro::Task<T> task) {
    auto state = std::make_shared<WaitState<T>>();
    auto driver = drive<T>(std::move(task), state);
    if (!state->done) {
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        state->loop = &loop;
        loop.exec();
        // The loop is a local of this block, so a task that ends after the timeout must not find a
        // pointer to it.
        state->loop = nullptr;
    }
    if (!state->done)
        throw std::runtime_error("wait: the task did not finish in time");
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->value);
}

template <class T>
QCoro::Task<T> awaitFuture(QFuture<T> future) {
    if constexpr (std::is_void_v<T>) {
        co_await future;
    } else {
        co_return co_await future;
    }
}

template <class T>
T wait(QFuture<T> future) {
    return wait(awaitFuture<T>(std::move(future)));
}

}  // namespace brevola::sqltest

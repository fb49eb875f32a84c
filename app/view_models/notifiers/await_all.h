#pragma once
// Waits for tasks that were started together (QCoro tasks run from their creation).

#include <QCoro/QCoroTask>

#include <exception>
#include <vector>

namespace brevola {

// Completes when every task has ended; fails with the first failure after all have ended.
inline QCoro::Task<void> awaitAll(std::vector<QCoro::Task<void>> running) {
    std::exception_ptr failure;
    for (QCoro::Task<void>& task : running) {
        try {
            co_await std::move(task);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

// The task without its result.
template <class T>
QCoro::Task<void> ignoreResult(QCoro::Task<T> task) {
    co_await std::move(task);
}

}  // namespace brevola

#pragma once

#include "base/async/outcome.h"

#include <qcoro/qcorofuture.h>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <type_traits>

namespace brevola::async {

// Runs blocking work on the pool and awaits it on the calling (UI) thread. Any exception of
// the work is carried back and rethrown here (QtConcurrent alone would only carry
// QException). The pool must outlive the work; the work must not touch UI-thread objects.
template <typename F>
auto runOnWorker(QThreadPool* pool, F work) -> QCoro::Task<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    // The outcome travels beside the future, so move-only results work too; the future's
    // end orders the worker's write before the read here.
    auto slot = std::make_shared<detail::Outcome<R>>();
    auto job = [work = std::move(work), slot]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                work();
            } else {
                slot->value.emplace(work());
            }
        } catch (...) {
            slot->error = std::current_exception();
        }
    };
    QFuture<void> future = QtConcurrent::run(pool, std::move(job));
    co_await future;
    co_return slot->take();
}

// A pool that serialises its work on one long-lived thread (the database worker's shape).
inline void makeSerial(QThreadPool& pool) {
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
}

}  // namespace brevola::async

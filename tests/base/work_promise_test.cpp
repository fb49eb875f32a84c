// The producer side of a worker's future: a result taken out of the future is not followed by
// a second "finished" when the worker lets go of its end (the fault that resumed a database
// read's coroutine after its frame was freed), and a job dropped unrun still ends its future.

#include "base/async/work_promise.h"

#include <QCoreApplication>
#include <QFutureWatcher>

#include <gtest/gtest.h>

#include <memory>

namespace {

using brevola::async::WorkPromise;

struct Watched {
    QFutureWatcher<QList<int>> watcher;
    int finished = 0;
    explicit Watched(const QFuture<QList<int>>& future) {
        QObject::connect(&watcher, &QFutureWatcherBase::finished, [this] { ++finished; });
        watcher.setFuture(future);
    }
};

TEST(WorkPromiseTest, TakingTheResultBeforeTheWorkerLetsGoEndsTheFutureOnce) {
    auto promise = std::make_unique<WorkPromise<QList<int>>>();
    QFuture<QList<int>> future = promise->future();
    Watched watched(future);
    promise->addResult(QList<int>{1, 2, 3});
    promise->finish();
    QCoreApplication::processEvents();
    ASSERT_EQ(watched.finished, 1);
    // takeResult resets the shared state; the end the worker still holds must not report again.
    EXPECT_EQ(future.takeResult(), (QList<int>{1, 2, 3}));
    promise.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(watched.finished, 1);
}

TEST(WorkPromiseTest, AnEndDroppedUnrunCancelsItsFuture) {
    auto promise = std::make_unique<WorkPromise<int>>();
    QFuture<int> future = promise->future();
    promise.reset();
    EXPECT_TRUE(future.isFinished());
    EXPECT_TRUE(future.isCanceled());
}

TEST(WorkPromiseTest, AnExceptionReachesTheAwaiter) {
    WorkPromise<int> promise;
    QFuture<int> future = promise.future();
    promise.setException(std::make_exception_ptr(std::runtime_error("no disk")));
    promise.finish();
    promise.finish();  // a second end does nothing
    EXPECT_THROW(future.result(), std::runtime_error);
}

}  // namespace

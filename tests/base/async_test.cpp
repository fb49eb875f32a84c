/*
 * Tests the coroutine helpers for time limits, detached tasks, shared results and worker threads,
 * along with the two waiting helpers that tests rely on. Small coroutines built on Delay supply a
 * value or an error after a chosen time, and shared counters show what work did after its awaiter
 * had gone. Unlike the wiring tests these run on real time, so the gaps between a delay, a limit
 * and a wait have to stay wide enough for a slow machine.
 */
#include "base/async/fire_and_forget.h"
#include "base/async/shared_future.h"
#include "base/async/timeout.h"
#include "base/async/worker.h"
#include "support/captured_errors.h"
#include "support/wait_for.h"
#include "support/wait_until.h"

#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace brevola::async;
using brevola::test::spinFor;
namespace bt = brevola::test;  // waitFor is called qualified: QCoro's own is found by ADL
using namespace std::chrono_literals;

namespace {

// Resumes after `ms` on the event loop.
struct Delay {
    std::chrono::milliseconds ms;
    // A negative time skips the suspension, so the coroutine runs straight through before its
    // caller gets the task. Zero still takes a turn of the event loop.
    bool await_ready() const noexcept { return ms.count() < 0; }
    void await_suspend(std::coroutine_handle<> handle) const {
        // Nothing cancels this timer, so the coroutine frame must still exist when it fires. QCoro
        // keeps a started coroutine alive even after its Task has been dropped.
        QTimer::singleShot(ms, [handle]() { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

QCoro::Task<int> valueAfter(std::chrono::milliseconds ms, int value) {
    Delay delay{ms};
    co_await delay;
    co_return value;
}

// The message is taken by value and so lives in the coroutine frame, where it is still valid after
// the caller's temporary has gone.
QCoro::Task<int> failAfter(std::chrono::milliseconds ms, QString message) {
    Delay delay{ms};
    co_await delay;
    throw std::runtime_error(message.toStdString());
}

// Records into a shared flag so that the test can see the work carry on after a time-out.
QCoro::Task<QString> markAfter(std::chrono::milliseconds ms, std::shared_ptr<bool> finished) {
    Delay delay{ms};
    co_await delay;
    *finished = true;
    co_return QStringLiteral("late");
}

QCoro::Task<void> voidAfter(std::chrono::milliseconds ms, std::shared_ptr<int> counter) {
    Delay delay{ms};
    co_await delay;
    ++*counter;
}

// Awaits the time-out inside another coroutine, where it has to appear as an exception at the
// co_await and pass on to whoever awaits this one.
QCoro::Task<int> limited(QCoro::Task<int> task, std::chrono::milliseconds limit) {
    auto timed = withTimeout(std::move(task), limit);
    int value = co_await timed;
    co_return value;
}

TEST(WithTimeoutTest, PassesResultsAndErrorsWithinTheLimit) {
    EXPECT_EQ(bt::waitFor(withTimeout(valueAfter(5ms, 7), 1s)), 7);
    EXPECT_EQ(bt::waitFor(withTimeout(valueAfter(-1ms, 8), 1s)), 8);  // already finished
    try {
        bt::waitFor(withTimeout(failAfter(5ms, QStringLiteral("boom")), 1s));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "boom");
    }
    auto counter = std::make_shared<int>(0);
    bt::waitFor(withTimeout(voidAfter(5ms, counter), 1s));
    EXPECT_EQ(*counter, 1);
}

TEST(WithTimeoutTest, StopsWaitingWithoutCancellingTheWork) {
    auto finished = std::make_shared<bool>(false);
    try {
        // The work takes 250 ms and the limit is 10 ms, so the time-out comes long before the flag
        // can be set.
        bt::waitFor(withTimeout(markAfter(250ms, finished), 10ms));
        FAIL() << "no time-out";
    } catch (const TimeoutError& e) {
        EXPECT_STREQ(e.what(), "Timed out after 10 ms");
        EXPECT_EQ(e.limit(), 10ms);
    }
    EXPECT_FALSE(*finished);
    // Longer than the roughly 240 ms the work still needs, so it must have finished by the next
    // check.
    spinFor(320ms);
    EXPECT_TRUE(*finished);  // ran on; its late value was dropped

    // A late failure is dropped as well, and nested awaits see the time-out as an exception.
    EXPECT_THROW(bt::waitFor(limited(failAfter(40ms, QStringLiteral("late")), 5ms)), TimeoutError);
    // The failure comes at 40 ms, after the time-out at 5 ms. This keeps the loop running until it
    // has been thrown with nobody waiting.
    spinFor(80ms);
    // Whole seconds are written as seconds, in the singular for 1, whereas the 10 ms limit above
    // stays in milliseconds.
    EXPECT_EQ(TimeoutError(4s).what(), std::string("Timed out after 4 seconds"));
    EXPECT_EQ(TimeoutError(1s).what(), std::string("Timed out after 1 second"));
}

TEST(WithTimeoutTest, WorkRunsOnWhenTheAwaiterIsGone) {
    // Every order of finish, time-out and the awaiter's end; ASan sees any late touch.
    auto finished = std::make_shared<int>(0);
    // Work and limit each run from 0 to 5 ms, which gives 36 pairs: 5 against 0 times out first, 0
    // against 5 finishes first, and equal values race.
    for (int work = 0; work < 6; ++work) {
        for (int limit = 0; limit < 6; ++limit) {
            auto task = voidAfter(std::chrono::milliseconds(work), finished);
            { auto dropped = withTimeout(std::move(task), std::chrono::milliseconds(limit)); }
            auto nested = limited(valueAfter(std::chrono::milliseconds(work), 1),
                                  std::chrono::milliseconds(limit));
            // Assigning an empty task drops the nested awaiter while its work and its limit may
            // both still be pending.
            nested = QCoro::Task<int>();
        }
    }
    spinFor(60ms);
    // Each of the 6 * 6 passes starts one counting coroutine, and all of them finish although
    // their awaiters were dropped. The nested ones do not count.
    EXPECT_EQ(*finished, 36);
}

class ErrorReporterTest : public ::testing::Test {
protected:
    // A member, so each test has its own list of reports.
    brevola::test::CapturedErrors errors;
};

TEST_F(ErrorReporterTest, FireAndForgetReportsEscapingErrors) {
    fireAndForget(failAfter(5ms, QStringLiteral("sync failed")), QStringLiteral("sync tick"));
    // Fails before fireAndForget even receives it, so it is reported at once and comes first in
    // the list although it was started second. Without a context the report reads "uncaught
    // async".
    fireAndForget(failAfter(-1ms, QStringLiteral("at once")));
    // Success reports nothing, so the final list still has two entries.
    fireAndForget(valueAfter(5ms, 1));
    EXPECT_EQ(errors.reports(), QStringList{QStringLiteral("uncaught async: at once")});
    spinFor(50ms);
    EXPECT_EQ(errors.reports(), (QStringList{QStringLiteral("uncaught async: at once"),
                                             QStringLiteral("sync tick: sync failed")}));
}

TEST_F(ErrorReporterTest, DescribesAnyException) {
    EXPECT_EQ(describeException(std::make_exception_ptr(std::logic_error("bad"))),
              QStringLiteral("bad"));
    // An int is not a std::exception and has no message to show.
    EXPECT_EQ(describeException(std::make_exception_ptr(42)), QStringLiteral("unknown exception"));
    // A throwing reporter does not escape.
    setErrorReporter([](const QString&, std::exception_ptr) { throw 1; });
    // An exception that escaped from here would fail the test, so no further check is needed.
    reportError(QStringLiteral("ctx"), std::make_exception_ptr(std::runtime_error("x")));
}

// Shared between a test and the work it starts, to show how often the work ran and to make its
// first runs fail.
struct Counter {
    int starts = 0;
    int failuresLeft = 0;
};

QCoro::Task<int> countedWork(std::shared_ptr<Counter> counter) {
    // Numbered before the suspension, so the result tells which start produced it: the first gives
    // 100, the second 200.
    const int start = ++counter->starts;
    Delay delay{10ms};
    co_await delay;
    // Checked after the delay, so that several waiters can join a flight before it fails.
    if (counter->failuresLeft > 0) {
        --counter->failuresLeft;
        throw std::runtime_error("open failed");
    }
    co_return start * 100;
}

// Takes all its tasks before awaiting the first, so they join one flight. Awaiting inside the
// first loop would let the later ones find a value already kept. The future is a copy, yet it
// shares its state with the caller's.
QCoro::Task<QList<int>> awaitAll(SharedFuture<int> future, int count) {
    std::vector<QCoro::Task<int>> tasks;
    for (int i = 0; i < count; ++i) {
        tasks.push_back(future.get());
    }
    QList<int> values;
    for (auto& task : tasks) {
        int v = co_await task;
        values.append(v);
    }
    co_return values;
}

TEST(SharedFutureTest, OneFlightForManyAndKeepsTheValue) {
    auto counter = std::make_shared<Counter>();
    SharedFuture<int> future([counter]() { return countedWork(counter); });
    EXPECT_FALSE(future.hasValue());
    EXPECT_EQ(bt::waitFor(awaitAll(future, 3)), (QList<int>{100, 100, 100}));
    EXPECT_EQ(counter->starts, 1);
    EXPECT_TRUE(future.hasValue());
    EXPECT_EQ(bt::waitFor(future.get()), 100);
    EXPECT_EQ(counter->starts, 1);
    future.reset();
    // The reset forgot the kept value, so this starts the work a second time.
    EXPECT_EQ(bt::waitFor(future.get()), 200);
}

TEST(SharedFutureTest, FailureReachesAllWaitersAndIsForgotten) {
    auto counter = std::make_shared<Counter>();
    counter->failuresLeft = 1;
    SharedFuture<int> future([counter]() { return countedWork(counter); });
    auto first = future.get();
    auto second = future.get();
    EXPECT_TRUE(future.isRunning());
    // Both waiters joined the same flight, and each must get its error.
    EXPECT_THROW(bt::waitFor(std::move(first)), std::runtime_error);
    EXPECT_THROW(bt::waitFor(std::move(second)), std::runtime_error);
    EXPECT_FALSE(future.hasValue());
    EXPECT_FALSE(future.isRunning());
    // The failed start was number 1, so the retry is number 2 and gives 200.
    EXPECT_EQ(bt::waitFor(future.get()), 200);  // retried
    EXPECT_EQ(counter->starts, 2);

    // Not a coroutine, so it throws before there is any task to carry the error. The call to get()
    // lies inside the check as well, so the error may come out of either step.
    SharedFuture<int> throwingFactory([]() -> QCoro::Task<int> { throw std::runtime_error("no"); });
    EXPECT_THROW(bt::waitFor(throwingFactory.get()), std::runtime_error);
}

QCoro::Task<void> collect(QCoro::Task<int> task, std::shared_ptr<QList<int>> values) {
    const int v = co_await task;
    values->append(v);
}

TEST(SharedFutureTest, WaitersThatGoAwayLeaveTheOthersTheirValue) {
    auto counter = std::make_shared<Counter>();
    auto values = std::make_shared<QList<int>>();
    auto future = std::make_unique<SharedFuture<int>>([counter]() { return countedWork(counter); });
    std::vector<QCoro::Task<int>> kept;
    for (int i = 0; i < 20; ++i) {
        // Over 20 passes the even ones keep 10 tasks. The odd ones drop 10 and hand 10 more to
        // collect, so waiters that leave and waiters that stay are interleaved.
        if (i % 2 == 0) {
            kept.push_back(future->get());
        } else {
            auto dropped = future->get();  // its awaiter gone before the flight lands
            fireAndForget(collect(future->get(), values));
        }
    }
    future.reset();  // the future (its only owner) goes too; the flight still answers
    for (auto& task : kept) {
        EXPECT_EQ(bt::waitFor(std::move(task)), 100);
    }
    spinFor(20ms);
    // The parentheses make a list of ten values of 100, one for each detached collector.
    EXPECT_EQ(*values, QList<int>(10, 100));
    EXPECT_EQ(counter->starts, 1);
}

TEST(RunOnWorkerTest, RunsOffTheUiThreadAndCarriesErrors) {
    QThreadPool pool;
    // Limits the pool to a single thread, as checked below.
    makeSerial(pool);
    QThread* ui = QThread::currentThread();
    auto where = [ui]() {
        return QThread::currentThread() != ui;
    };
    EXPECT_TRUE(bt::waitFor(runOnWorker(&pool, where)));

    auto fails = []() -> int {
        throw std::invalid_argument("disk I/O error");
    };
    try {
        bt::waitFor(runOnWorker(&pool, fails));
        FAIL();
    } catch (const std::invalid_argument& e) {
        // Type and message both survive the change of thread; the error is not turned into a
        // general one.
        EXPECT_STREQ(e.what(), "disk I/O error");
    }
    // Raised on the worker and read here, hence atomic. The lambda returns nothing, which covers
    // work without a result.
    auto counter = std::make_shared<std::atomic<int>>(0);
    auto bump = [counter]() {
        ++*counter;
    };
    bt::waitFor(runOnWorker(&pool, bump));
    EXPECT_EQ(counter->load(), 1);
    EXPECT_EQ(pool.maxThreadCount(), 1);

    // A unique_ptr cannot be copied, so this compiles only if the result is moved all the way back
    // to the waiter.
    auto moveOnly = []() {
        return std::make_unique<int>(5);
    };
    EXPECT_EQ(*bt::waitFor(runOnWorker(&pool, moveOnly)), 5);
}

TEST(WaitForTest, TimesOutAndRethrows) {
    EXPECT_THROW(bt::waitFor(valueAfter(200ms, 1), 10ms), brevola::test::WaitTimeout);
    EXPECT_THROW(bt::waitFor(failAfter(1ms, QStringLiteral("x"))), std::runtime_error);
    // The 200 ms task goes on after its wait gave up at 10 ms. This lets its timer fire here and
    // not during a later test.
    spinFor(250ms);
}

TEST(WaitUntilTest, SleepsBetweenEventsAndSeesOtherThreads) {
    // A false condition for 300 ms costs little processor time: the wait sleeps, not spins.
    const std::clock_t before = std::clock();
    EXPECT_FALSE(bt::waitUntil([] { return false; }, 300));
    // clock() measures processor time and not elapsed time. A busy loop would use close to the
    // full 300 ms, so a bound of 150 tells the two apart with room to spare.
    const double cpuMs = double(std::clock() - before) * 1000 / CLOCKS_PER_SEC;
    EXPECT_LT(cpuMs, 150);

    // A flag set by another thread, with no event posted, is still seen.
    std::atomic<bool> flag = false;
    std::thread setter([&flag] {
        std::this_thread::sleep_for(30ms);
        flag = true;
    });
    // The flag is set after about 30 ms; the 5 seconds are only a ceiling for a slow machine.
    EXPECT_TRUE(bt::waitUntil([&flag] { return flag.load(); }, 5000));
    // The thread writes to a local flag, and destroying a thread that has not been joined ends the
    // program. The check above is an EXPECT, so this line is reached even if it fails.
    setter.join();
}

}  // namespace

#include "base/scheduler.h"
#include "base/async/delay.h"
#include "base/async/single_flight_runner.h"
#include "support/fake_scheduler_fixture.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace brevola;
using namespace std::chrono_literals;
namespace bt = brevola::test;

namespace {

class FakeSchedulerTimers : public bt::FakeSchedulerTest {};

TEST_F(FakeSchedulerTimers, RunsDueCallsInTimeOrderAndMovesTheClock) {
    std::vector<std::pair<int, std::int64_t>> seen;
    const auto start = Clock::current().nowMicrosecondsSinceEpoch();
    auto note = [&](int tag) {
        seen.emplace_back(tag, (Clock::current().nowMicrosecondsSinceEpoch() - start) / 1000);
    };
    Timer::singleShot(300ms, nullptr, [&] { note(3); });
    Timer::singleShot(100ms, nullptr, [&] {
        note(1);
        // Scheduled from inside a call and due within the same step: runs in this advance.
        Timer::singleShot(50ms, nullptr, [&] { note(2); });
    });
    Timer::singleShot(1000ms, nullptr, [&] { note(4); });

    time.advance(500ms);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::int64_t>>{{1, 100}, {2, 150}, {3, 300}}));
    EXPECT_EQ(time.scheduler().pending(), 1);
    EXPECT_EQ(time.scheduler().nextDue(), 500ms);
    EXPECT_EQ((Clock::current().nowMicrosecondsSinceEpoch() - start) / 1000, 500);
}

TEST_F(FakeSchedulerTimers, CancelledCallsAndCallsOfDeadContextsDoNotRun) {
    int runs = 0;
    auto context = std::make_unique<QObject>();
    Timer::singleShot(10ms, context.get(), [&] { ++runs; });
    const auto id = Scheduler::current().callLater(10ms, nullptr, [&] { ++runs; });
    Scheduler::current().cancel(id);
    context.reset();
    time.advance(1s);
    EXPECT_EQ(runs, 0);
}

TEST_F(FakeSchedulerTimers, RepeatingTimerFiresEachIntervalUntilStopped) {
    Timer timer;
    timer.setInterval(5000ms);
    int ticks = 0;
    QObject::connect(&timer, &Timer::timeout, &timer, [&] {
        if (++ticks == 3) {
            timer.stop();
        }
    });
    timer.start();
    time.advance(4999ms);
    EXPECT_EQ(ticks, 0);
    time.advance(60s);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.isActive());

    // A restart counts from the restart; a single-shot timer fires once.
    timer.setSingleShot(true);
    timer.start(2s);
    time.advance(1s);
    timer.start();
    time.advance(1500ms);
    EXPECT_EQ(ticks, 3);
    time.advance(1s);
    EXPECT_EQ(ticks, 4);
    time.advance(10s);
    EXPECT_EQ(ticks, 4);
}

QCoro::Task<int> waitThenAnswer(std::vector<int>* log) {
    co_await async::delay(5s);
    log->push_back(1);
    co_return 42;
}

TEST_F(FakeSchedulerTimers, DelayResumesWhenTimeIsAdvanced) {
    std::vector<int> log;
    std::optional<int> answer;
    auto task = waitThenAnswer(&log);
    auto collect = [&](async::detail::Outcome<int> outcome) {
        answer = outcome.take();
    };
    async::detail::awaitInto(std::move(task), collect);
    time.advance(4s);
    EXPECT_TRUE(log.empty());
    time.advance(1s);
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_EQ(answer, 42);
}

QCoro::Task<bool> pollUntilSet(std::shared_ptr<bool> flag) {
    while (!*flag) {
        co_await async::delay(1ms);
    }
    co_return true;
}

TEST(SystemSchedulerTimers, RealTimerFiresOnTheEventLoop) {
    auto fired = std::make_shared<bool>(false);
    QObject context;
    Timer::singleShot(1ms, &context, [fired] { *fired = true; });
    EXPECT_TRUE(bt::waitFor(pollUntilSet(fired), 2s));
}

// A body whose runs the test finishes by hand.
struct ManualRuns {
    int started = 0;
    std::vector<std::coroutine_handle<>> parked;
    bool failNext = false;

    struct Park {
        ManualRuns* runs;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { runs->parked.push_back(h); }
        void await_resume() const noexcept {}
    };
    static QCoro::Task<void> body(ManualRuns* runs) {
        ++runs->started;
        co_await Park{runs};
        if (std::exchange(runs->failNext, false)) {
            throw std::runtime_error("run failed");
        }
    }
    void finishOne() {
        auto h = parked.front();
        parked.erase(parked.begin());
        h.resume();
    }
};

// An object that the program's statics own (the process-wide reminder service's
// notifications), made before the scheduler's first use and so destroyed after it at exit,
// cancels its timer when it goes. Found by the monkey test (seeds 9 and 13): a reminder set
// during the run ended the program with "pure virtual method called" after its window closed.
struct CancelsAtExit {
    std::optional<Scheduler::Id> wake;
    ~CancelsAtExit() {
        if (wake)
            Scheduler::current().cancel(*wake);
    }
};

TEST(SystemSchedulerTimers, ATimerCancelledByAStaticAtExitEndsTheProgramCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a new process: no scheduler made yet
    EXPECT_EXIT(
        {
            static CancelsAtExit owner;
            owner.wake = SystemScheduler::instance().callLater(1h, nullptr, [] {});
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SingleFlightRunnerTest, RequestsDuringARunShareOneFollowUpRun) {
    ManualRuns runs;
    async::SingleFlightRunner runner([&runs] { return ManualRuns::body(&runs); });
    std::vector<int> done;
    auto track = [&](int tag) {
        async::detail::awaitInto(runner.run(), [&done, tag](async::detail::Outcome<void> o) {
            EXPECT_FALSE(o.error);
            done.push_back(tag);
        });
    };
    track(1);
    EXPECT_EQ(runs.started, 1);
    track(2);
    track(3);
    track(4);
    EXPECT_EQ(runs.started, 1);
    EXPECT_TRUE(runner.followUpPending());

    runs.finishOne();  // the first run ends; its request is resumed, the follow-up is queued
    EXPECT_EQ(done, std::vector<int>{1});
    EXPECT_EQ(runs.started, 1);
    EXPECT_TRUE(runner.isRunning());
    track(5);                           // before the queued start: joins the follow-up
    QCoreApplication::processEvents();  // the next turn of the loop starts it
    EXPECT_EQ(runs.started, 2);
    EXPECT_FALSE(runner.followUpPending());
    runs.finishOne();
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4, 5}));
    QCoreApplication::processEvents();
    EXPECT_EQ(runs.started, 2);
    EXPECT_FALSE(runner.isRunning());
}

TEST(SingleFlightRunnerTest, AFailureReachesTheRequestsOfThatRunOnly) {
    ManualRuns runs;
    async::SingleFlightRunner runner([&runs] { return ManualRuns::body(&runs); });
    std::vector<std::string> outcomes;
    auto track = [&] {
        async::detail::awaitInto(runner.run(), [&](async::detail::Outcome<void> o) {
            try {
                o.take();
                outcomes.push_back("ok");
            } catch (const std::exception& e) {
                outcomes.push_back(e.what());
            }
        });
    };
    runs.failNext = true;
    track();
    track();
    runs.finishOne();
    QCoreApplication::processEvents();
    runs.finishOne();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"run failed", "ok"}));
    track();
    runs.finishOne();
    EXPECT_EQ(outcomes.back(), "ok");
}

// The synchronisation's use: started without waiting; a failed run is dropped and the
// follow-up still runs once.
TEST(SingleFlightRunnerTest, TriggersMarkOneFollowUpAndDropFailures) {
    ManualRuns runs;
    async::SingleFlightRunner runner([&runs] { return ManualRuns::body(&runs); });
    runner.trigger();
    runner.trigger();
    runner.trigger();
    EXPECT_EQ(runs.started, 1);
    EXPECT_TRUE(runner.followUpPending());
    runs.failNext = true;
    runs.finishOne();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs.started, 2);
    runs.finishOne();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs.started, 2);
    EXPECT_FALSE(runner.isRunning());
}

}  // namespace

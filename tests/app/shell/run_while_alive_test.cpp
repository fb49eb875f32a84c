/*
 * Hands runWhileAlive a task that ends after 100 ms, in the four combinations of success or
 * failure with an owner that stays or goes. Each round has its own fake clock, error log, snackbar
 * host and console capture, so that nothing carries over between cases.
 */
#include "shell/run_while_alive.h"
#include "app/services/shell_test_support.h"
#include "base/async/delay.h"
#include "process_wide.h"
#include "support/fake_scheduler_fixture.h"
#include "widgets/line_clamp_label.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace brevola;
using namespace std::chrono_literals;

namespace {

// Suspends before it returns or throws, which gives the test a moment to destroy the owner while
// the task is under way.
QCoro::Task<int> answerLater(bool fail) {
    co_await async::delay(100ms);
    // The "abc" in the text is what the test later looks for in the console, where it must not
    // appear.
    if (fail)
        throw std::runtime_error("disk gone, token=abc");
    co_return 42;
}

// The result reaches a living owner only; an error is reported, and shown while the owner
// lives.
TEST(RunWhileAliveTest, ResultsReachOnlyALivingOwnerAndErrorsAreReported) {
    struct Case {
        bool fail;
        bool ownerGoes;
        bool delivered;
        bool snackbar;
    };
    const Case cases[] = {
        {false, false, true, false},
        {false, true, false, false},
        {true, false, false, true},
        {true, true, false, false},
    };
    // The log's writer thread may still write after a case ends: it gets the folder by value,
    // and the folder outlives every case.
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fail " << c.fail << " owner goes " << c.ownerGoes);
        // Must be in place before answerLater() starts its delay, which is then ended by
        // time.advance().
        test::ScopedFakeScheduler time;
        ErrorLog::Seams seams;
        seams.folder = [folder = dir.path()] {
            return folder;
        };
        ProcessWideInstalls crashLog({.crashLog = std::make_shared<ErrorLog>(seams)});
        QWidget surface;
        surface.resize(400, 600);
        auto* host = new SnackbarHost(&surface);
        AppSnackbar::messengerKey().attach(host);
        shelltest::ConsoleCapture console;

        // Kept apart from the surface, so the snackbar host survives the owner and a missing
        // snackbar can only be due to the owner's end.
        auto owner = std::make_unique<QWidget>();
        int delivered = 0;
        runWhileAlive(owner.get(), answerLater(c.fail), [&](int v) { delivered = v; });
        if (c.ownerGoes)
            owner.reset();
        time.advance(100ms);
        QCoreApplication::processEvents();
        EXPECT_EQ(delivered == 42, c.delivered);
        EXPECT_EQ(host->current() != nullptr, c.snackbar);
        if (c.snackbar) {
            EXPECT_EQ(host->current()->titleLabel()->text(),
                      QStringLiteral("Something went wrong"));
        }
        // A failure is logged once whether or not the owner is still there.
        EXPECT_EQ(console.linesStartingWith(QStringLiteral("[error] page task: ")).size(),
                  c.fail ? 1 : 0);
        for (const QString& line : console.lines()) EXPECT_FALSE(line.contains("abc"));
    }
}

}  // namespace

/*
 * Checks that errors nobody catches still leave a trace once installErrorHooks() has run. An
 * exception in a fire-and-forget coroutine must reach both the console and the log file, and a
 * critical Qt message must reach the log file. The log writes to a temporary folder, and
 * ConsoleCapture collects the printed lines. The failures and the log writing happen later than
 * the calls that cause them, so the tests wait for the results with the event loop running.
 */
#include "shell/error_hooks.h"
#include "app/services/shell_test_support.h"
#include "base/async/fire_and_forget.h"
#include "process_wide.h"
#include "services/crash_reporter.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroTimer>
#include <QFile>

using namespace brevola;

namespace {

// The pause lets fireAndForget() return before the throw, so no caller is left on the stack to
// catch the error.
QCoro::Task<void> failsLater() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    throw std::runtime_error("lost write");
}

TEST(ErrorHooksTest, UncaughtAsyncErrorsAndCriticalToolkitMessagesReachTheCrashReporter) {
    QTemporaryDir dir;
    ErrorLog::Seams seams;
    seams.folder = [folder = dir.path()] {
        return folder;
    };
    auto log = std::make_shared<ErrorLog>(seams);
    // Put in place before any error is raised, so that the entries go to this test's folder.
    ProcessWideInstalls crashLog({.crashLog = log});
    installErrorHooks();
    {
        shelltest::ConsoleCapture console;
        async::fireAndForget(failsLater());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !console.linesStartingWith(QStringLiteral("[error] ")).isEmpty(); },
            2000));
        EXPECT_EQ(console.linesStartingWith(QStringLiteral("Uncaught async error: ")),
                  QStringList{QStringLiteral("Uncaught async error: lost write\n")});
        EXPECT_EQ(console.linesStartingWith(QStringLiteral("[error] ")),
                  QStringList{QStringLiteral("[error] uncaught async: lost write")});
    }
    // Raised after the console capture has ended: this message is looked for in the log file
    // alone.
    qCritical("QWidget::repaint: Recursive repaint detected");
    // The log is written on its own thread: wait for both entries.
    const QString path = dir.filePath(QStringLiteral("logs/errors.log"));
    // Lives outside the lambda so that the checks below can use the content of the last read.
    QString text;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                text = QString::fromUtf8(f.readAll());
            // Each entry has one such mark in its heading, so two marks mean that both entries
            // have been written.
            return text.count(QStringLiteral("=== ")) == 2;
        },
        2000));
    EXPECT_TRUE(text.contains(QStringLiteral(" uncaught async\nlost write\n")));
    EXPECT_TRUE(
        text.contains(QStringLiteral(" UI toolkit error hook\nQWidget::repaint: Recursive")));
}

// Fails with a message that mixes plain words with an authorization header, as a failed request
// might.
QCoro::Task<void> failsWithASecret() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    throw std::runtime_error("refresh rejected: Authorization: Bearer abc.def-123");
}

TEST(ErrorHooksTest, TheConsoleLineOfAnUncaughtErrorHidesSecrets) {
    installErrorHooks();
    shelltest::ConsoleCapture console;
    async::fireAndForget(failsWithASecret());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !console.linesStartingWith(QStringLiteral("Uncaught async error: ")).isEmpty();
        },
        2000));
    const QStringList lines = console.linesStartingWith(QStringLiteral("Uncaught async error: "));
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines.first().contains(QStringLiteral("abc.def-123")))
        << lines.first().toStdString();
}

}  // namespace

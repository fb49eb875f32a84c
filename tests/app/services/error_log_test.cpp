/*
 * Checks how errors are recorded: ErrorLog appends entries to a file and moves a large one aside,
 * CrashReporter sends an error to both that file and the console, and debugPrint() and Startup
 * write console lines. The log lives in a temporary folder and takes its times from a fixed list,
 * so entries can be compared character by character. Secrets have to be masked in the file and on
 * the console alike. A log that cannot be written must not make the code that reports an error
 * fail as well.
 */
#include "services/error_log.h"
#include "process_wide.h"
#include "services/crash_reporter.h"
#include "shell_test_support.h"

#include "services/debug_console.h"
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

using namespace brevola;
using brevola::shelltest::await;

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The second time carries 5 extra microseconds, which lengthens its fraction: .123 is written
    // with three digits, but 124 ms and 5 µs as .124005.
    std::vector<DateTime> times = {DateTime(2024, 3, 5, 10, 20, 30, 123),
                                   DateTime(2024, 3, 5, 10, 20, 30, 124, 5)};
    size_t next = 0;

    // Builds a new ErrorLog over the same folder. Its seams capture this, so it must not be used
    // after the fixture is gone.
    std::shared_ptr<ErrorLog> make() {
        ErrorLog::Seams seams;
        seams.folder = [this] {
            return dir.path();
        };
        seams.now = [this] {
            // Hands out the times in turn and then repeats the last one; a third call gets
            // times[1] instead of reading past the end.
            return times[std::min(next++, times.size() - 1)];
        };
        return std::make_shared<ErrorLog>(seams);
    }
    QString logPath() const { return dir.filePath(QStringLiteral("logs/errors.log")); }
    QString oldPath() const { return dir.filePath(QStringLiteral("logs/errors.old.log")); }
    // A missing file reads as an empty string, so tests that care about the difference check for
    // existence themselves.
    static QString read(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void. A
    // failure here ends the helper, not the test that called it.
    static void fill(const QString& path, qint64 size) {
        // QFile does not create missing folders, so the path has to exist before the file is
        // opened.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    }
};

TEST_F(ErrorLogTest, EntriesKeepCallOrderTimesAndTheStackOnlyWhenGiven) {
    auto log = make();
    // Not awaited: waiting for the second entry alone has to be enough for both to be in the file,
    // in call order.
    log->append(QStringLiteral("first"), QStringLiteral("boom"), std::nullopt);
    await(log->append(QStringLiteral("second"), QStringLiteral("bad\nthing"),
                      QStringLiteral("#0 main\n#1 start")));
    EXPECT_EQ(
        read(logPath()),
        QStringLiteral("=== 2024-03-05T10:20:30.123 first\nboom\n"
                       "=== 2024-03-05T10:20:30.124005 second\nbad\nthing\n#0 main\n#1 start\n"));
}

TEST_F(ErrorLogTest, RotatesOnlyAFileLargerThanOneMebibyte) {
    struct Case {
        qint64 size;
        bool rotated;
    };
    // The limit itself is still allowed: a file of exactly kRotateAboveBytes is appended to, and
    // one byte more moves it aside.
    for (const Case& c :
         {Case{ErrorLog::kRotateAboveBytes, false}, Case{ErrorLog::kRotateAboveBytes + 1, true}}) {
        QDir(dir.filePath(QStringLiteral("logs"))).removeRecursively();
        fill(logPath(), c.size);
        // Rotation has to replace this file. QFile::rename() on its own refuses to overwrite an
        // existing target.
        fill(oldPath(), 10);  // an older previous log
        auto log = make();
        await(log->append(QStringLiteral("ctx"), QStringLiteral("err"), std::nullopt));
        if (c.rotated) {
            // The old log now has the size of the full file instead of 10 bytes, and the new log
            // begins with an entry header.
            EXPECT_EQ(QFileInfo(oldPath()).size(), c.size);
            EXPECT_TRUE(read(logPath()).startsWith(QStringLiteral("=== ")));
        } else {
            EXPECT_EQ(QFileInfo(oldPath()).size(), 10);
            // Without rotation the entry is added behind the filler, so the file has grown.
            EXPECT_GT(QFileInfo(logPath()).size(), c.size);
        }
    }
}

TEST_F(ErrorLogTest, TheLogsFolderIsMadeOnceAndAFailedWriteDropsOnlyItsEntry) {
    auto log = make();
    await(log->append(QStringLiteral("a"), QStringLiteral("1"), std::nullopt));
    ASSERT_TRUE(QFile::exists(logPath()));

    // An unwritable log (a folder in its place): that entry is dropped, later ones go on.
    const QString kept = read(logPath());
    // The first entry is kept in a variable because its file is deleted here to make room for the
    // folder.
    ASSERT_TRUE(QFile::remove(logPath()));
    ASSERT_TRUE(QDir().mkpath(logPath()));
    await(log->append(QStringLiteral("b"), QStringLiteral("2"), std::nullopt));
    ASSERT_TRUE(QDir(logPath()).removeRecursively());
    await(log->append(QStringLiteral("c"), QStringLiteral("3"), std::nullopt));
    // Joins the text saved earlier with the log written after the obstacle was gone, so one search
    // covers all three entries.
    const QString text = kept + read(logPath());
    // The context follows the time after a space, which is why the searched text begins with one.
    EXPECT_TRUE(text.contains(QStringLiteral(" a\n1\n")));
    EXPECT_FALSE(text.contains(QStringLiteral(" b\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(" c\n3\n")));

    // The folder is not made again within the run.
    QDir(dir.filePath(QStringLiteral("logs"))).removeRecursively();
    // The entry is lost because its folder is missing, but the call still has to finish without
    // throwing.
    await(log->append(QStringLiteral("d"), QStringLiteral("4"), std::nullopt));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("logs"))).exists());
}

TEST_F(ErrorLogTest, PreviousLogPathReplacesOnlyTheTrailingExtension) {
    // The folder is also named "a.log": replacing every ".log" in the path would change it too and
    // point to a place that does not exist.
    EXPECT_EQ(ErrorLog::previousLogPath(QStringLiteral("/a.log/logs/errors.log")),
              QStringLiteral("/a.log/logs/errors.old.log"));
}

TEST_F(ErrorLogTest, CrashReporterPrintsAndLogsWithSecretsMasked) {
    auto log = make();
    // recordError() takes no log as an argument, so the one under test is installed process-wide.
    ProcessWideInstalls crashLog({.crashLog = log});
    shelltest::ConsoleCapture console;
    struct Case {
        QString error;
        QString secret;
    };
    // The rows cover the shapes a secret can take in a message: a header with a scheme, a form or
    // URL parameter, a quoted JSON field, a name followed by a colon, and a header name written
    // with an equals sign.
    const std::vector<Case> cases = {
        {QStringLiteral("HTTP 401 Authorization: Bearer abc.def-123"),
         QStringLiteral("abc.def-123")},
        {QStringLiteral("login failed for password=hunter2&user=x"), QStringLiteral("hunter2")},
        {QStringLiteral("{\"idToken\": \"tok-987\", \"email\": \"a@b.c\"}"),
         QStringLiteral("tok-987")},
        {QStringLiteral("GET https://x.test/v1?key=AIzaSyA1234567890abcdefghijklmnopqrstu"),
         QStringLiteral("AIzaSyA1234567890abcdefghijklmnopqrstu")},
        {QStringLiteral("refresh_token: r-secret-1 expired"), QStringLiteral("r-secret-1")},
        {QStringLiteral("api_key=k-42"), QStringLiteral("k-42")},
        {QStringLiteral("HTTP 401 Authorization: Basic dXNlcjpodW50ZXIy"),
         QStringLiteral("dXNlcjpodW50ZXIy")},
        {QStringLiteral("{\"Proxy-Authorization\": \"Digest u=1,r=2\"}"), QStringLiteral("u=1")},
        {QStringLiteral("authorization=opaque-777"), QStringLiteral("opaque-777")},
    };
    for (const Case& c : cases) {
        await(CrashReporter::recordError(c.error, std::nullopt, QStringLiteral("sign in")));
    }
    // Read after all errors have been recorded, so each secret is searched for in the whole output
    // and not just in its own entry.
    const QString logged = read(logPath());
    const QString printed = console.lines().join(QLatin1Char('\n'));
    for (const Case& c : cases) {
        EXPECT_FALSE(logged.contains(c.secret)) << c.secret.toStdString();
        EXPECT_FALSE(printed.contains(c.secret)) << c.secret.toStdString();
    }
    // Masking must stop at the secret: the field next to the token in the same JSON text stays
    // readable.
    EXPECT_TRUE(logged.contains(QStringLiteral("\"email\": \"a@b.c\"")));
    EXPECT_EQ(console.linesStartingWith(QStringLiteral("[error] sign in: ")).size(),
              static_cast<qsizetype>(cases.size()));
}

TEST_F(ErrorLogTest, CrashReporterNeverFailsWhenTheLogCannotBeMade) {
    // A plain file where the folder should be makes creating "logs" below it fail without relying
    // on access rights.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ErrorLog::Seams seams;
    seams.folder = [this] {
        return dir.filePath(QStringLiteral("blocker"));
    };
    ProcessWideInstalls crashLog({.crashLog = std::make_shared<ErrorLog>(seams)});
    // The error is passed as an exception pointer here, where the test above passed a string.
    EXPECT_NO_THROW(await(CrashReporter::recordError(
        std::make_exception_ptr(std::runtime_error("x")), std::nullopt, QStringLiteral("c"))));
}

}  // namespace

namespace {

// Every console line of the app masks, not only the crash reporter's: the start-up step
// line and the root's lines print the error they caught through debugPrint.
TEST(ConsoleMaskingTest, EveryConsoleLineIsMasked) {
    shelltest::ConsoleCapture console;
    const QString secret = QStringLiteral("dXNlcjpodW50ZXIy");
    debugPrint(QStringLiteral("[sync] reload failed: Authorization: Basic ") + secret);
    // Throws an error whose text holds two secrets in different forms, to see what the start-up
    // step prints about it.
    std::function<QCoro::Task<void>()> failing = []() -> QCoro::Task<void> {
        throw std::runtime_error(
            "401 for refresh_token=r-77 Authorization: Basic dXNlcjpodW50ZXIy");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the plain call instead of being delivered when the task is awaited.
        co_return;
    };
    Startup startup(nullptr);
    // step() catches the failure and prints a line about it, so nothing is thrown here.
    await(startup.step(QStringLiteral("firebase"), failing, std::chrono::seconds(1)));
    const QStringList lines = console.lines();
    // Guards the access to lines[1]: one line from debugPrint() and one from the step.
    ASSERT_EQ(lines.size(), 2);
    // Just the values are replaced; the field name and the word Basic stay, so the line still
    // tells what failed.
    EXPECT_EQ(lines[1],
              QStringLiteral("[startup] firebase failed: 401 for refresh_token=[redacted] "
                             "Authorization: Basic [redacted]"));
    for (const QString& line : lines) EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

}  // namespace

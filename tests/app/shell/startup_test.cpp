/*
 * Runs the start-up sequence against service objects whose steps succeed, throw, fail late or
 * hang, and checks the order of steps, time limits, retries and reports. FakeServices writes each
 * start, end and UI, report or sync call into one list, so the order checks are comparisons of
 * positions in it. Later tests put real steps back: the theme and cloud settings with preferences
 * that fail to open, then the cloud client with and without a usable configuration. Another test
 * leaves the start-up object out and checks which language shown dates use. Themes, the cloud app
 * and the installed readers are state of the whole process, so several tests reset it or assert
 * its starting value first.
 */
#include "shell/startup.h"
#include "app/services/shell_test_support.h"
#include "app_scope.h"
#include "cloud/secrets/memory_secret_store.h"
#include "helpers/locale_formats.h"
#include "process_wide.h"
#include "services/cloud/cloud_app.h"
#include "services/crash_reporter.h"
#include "services/shared_preferences_service.h"
#include "shell/app_composition.h"
#include "shell/my_app.h"
#include "shell/navigator.h"
#include "support/app_folders_fixture.h"
#include "themes/themes.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <map>

using namespace brevola;
using namespace std::chrono_literals;
using brevola::shelltest::await;

namespace {

// What a step of the fake does.
enum class Act { ok, throwNow, failLater, hang };

// The name is taken by value because the coroutine outlives the call expression: it is still
// needed after the timer has resumed the body.
QCoro::Task<void> perform(Act act, QString name) {
    switch (act) {
        case Act::ok:
            co_return;
        // In a coroutine the exception is stored in the task and comes out where the task is
        // awaited, so even this immediate failure reaches run() at its co_await.
        case Act::throwNow:
            throw std::runtime_error(name.toStdString() + " broke");
        // Fails after a real suspension. The 5 ms stay well below the shortest limit of 100 ms, so
        // the step counts as broken and not as timed out.
        case Act::failLater: {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(5ms);
            co_await timer;
            throw std::runtime_error(name.toStdString() + " broke later");
        }
        case Act::hang: {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(600ms);  // beyond every limit of these tests
            co_await timer;
            co_return;
        }
    }
}

class FakeServices : public StartupServices {
public:
    // Behaviour by step name; a step without an entry succeeds. The entry for "prefs" is
    // overwritten by prefsInit(), so a test has to set prefsAttempts for that step.
    std::map<QString, Act> acts;
    std::vector<Act> prefsAttempts;  // one per attempt; missing: ok
    QStringList events;              // "start:x", "end:x", "ui", "report:<context>", "sync"

    // Common body of the fake steps: logs the start, performs the chosen act and logs the end. The
    // start is logged before the first suspension, so its position in the list tells when the
    // sequence called the step.
    QCoro::Task<void> run(QString name) {
        events << QStringLiteral("start:") + name;
        // The count() check keeps the lookup from inserting an entry for a step that has none.
        const Act act = acts.count(name) ? acts[name] : Act::ok;
        try {
            auto work = perform(act, name);
            co_await std::move(work);
        } catch (...) {
            // The end is logged for a failed step too, and the rethrow hands the failure on to the
            // caller. An "end:" event therefore means finished, not succeeded.
            events << QStringLiteral("end:") + name;
            throw;
        }
        events << QStringLiteral("end:") + name;
    }

    QCoro::Task<void> database() override { return run(QStringLiteral("database")); }
    QCoro::Task<void> firebase() override { return run(QStringLiteral("firebase")); }
    // Picks the act by attempt number and then goes the common way. With prefsAttempts {throwNow,
    // ok}, call 0 throws and call 1 succeeds; a call beyond the list succeeds as well.
    QCoro::Task<void> prefsInit() override {
        const size_t attempt = _prefsCalls++;
        acts[QStringLiteral("prefs")] =
            attempt < prefsAttempts.size() ? prefsAttempts[attempt] : Act::ok;
        return run(QStringLiteral("prefs"));
    }
    QCoro::Task<void> imageStorage() override { return run(QStringLiteral("imageStorage")); }
    QCoro::Task<void> notifications() override { return run(QStringLiteral("notifications")); }
    QCoro::Task<void> firestoreSettings() override {
        return run(QStringLiteral("firestoreSettings"));
    }
    QCoro::Task<void> theme() override { return run(QStringLiteral("theme")); }
    // The event names are shorter than the method names here: "session" for this step and
    // "activeDay" for the next. Tests must use these strings.
    QCoro::Task<void> recordSession() override { return run(QStringLiteral("session")); }
    QCoro::Task<void> recordActiveDay() override { return run(QStringLiteral("activeDay")); }
    void installErrorHooks() override { events << QStringLiteral("hooks"); }
    void startUi() override { events << QStringLiteral("ui"); }
    // Logs the context text built from the step name, for example: report:startup step "theme"
    // failed or timed out. Tests look for this exact string.
    void reportProblem(const StartupProblem& p) override {
        events << QStringLiteral("report:") + Startup::contextFor(p.step);
    }
    void startSync() override { events << QStringLiteral("sync"); }

    // Position of the first event with exactly this text, or -1 when it was not recorded. For a
    // retried step this is the first attempt.
    qsizetype at(const QString& e) const { return events.indexOf(e); }
    size_t prefsCalls() const { return _prefsCalls; }

private:
    size_t _prefsCalls = 0;
};

// The fake with the real cloud steps: "firebase" initialises the app's cloud client with a
// configuration and "firestoreSettings" is the program's own.
class CloudStepServices : public FakeServices {
public:
    explicit CloudStepServices(cloud::CloudConfig config) : _config(std::move(config)) {}
    // Does not go through run(), so this step leaves no "start:" or "end:" events in the list. The
    // secrets are kept in memory.
    QCoro::Task<void> firebase() override {
        return CloudApp::instance().initialize(_config,
                                               std::make_shared<cloud::MemorySecretStore>());
    }
    // Names the base class explicitly to skip the fake's override and run the program's step.
    QCoro::Task<void> firestoreSettings() override { return StartupServices::firestoreSettings(); }

private:
    cloud::CloudConfig _config;
};

// The values are positional. The hanging test expects 100 ms for notifications and 200 ms for
// firebase and prefs. All three must stay below the 600 ms of a hanging step, or it would finish
// in time.
StartupLimits shortLimits() {
    return {100ms, 200ms, 200ms};
}

TEST(StartupTest, StepsRunInTheirOrderAndWaitForTheParallelThree) {
    auto fake = std::make_shared<FakeServices>();
    Startup startup(fake, shortLimits());
    shelltest::ConsoleCapture console;
    await(startup.run());

    const auto& e = fake->events;
    // The database step has to be finished, not merely started, before the parallel group begins.
    EXPECT_LT(fake->at("end:database"), fake->at("start:firebase"));
    // The three are all started before any of them is awaited.
    EXPECT_LT(fake->at("start:firebase"), fake->at("start:prefs"));
    EXPECT_LT(fake->at("start:prefs"), fake->at("start:imageStorage"));
    // Both the error hooks and the session count wait for the slowest of the three, so each end is
    // compared with both events.
    for (const char* parallel : {"end:firebase", "end:prefs", "end:imageStorage"}) {
        EXPECT_LT(fake->at(QString::fromLatin1(parallel)), fake->at("hooks")) << parallel;
        EXPECT_LT(fake->at(QString::fromLatin1(parallel)), fake->at("start:session")) << parallel;
    }
    // From here on the steps run one after another: each must have ended before the next one
    // starts, up to the UI.
    EXPECT_LT(fake->at("hooks"), fake->at("start:notifications"));
    EXPECT_LT(fake->at("end:notifications"), fake->at("start:firestoreSettings"));
    EXPECT_LT(fake->at("end:firestoreSettings"), fake->at("start:theme"));
    EXPECT_LT(fake->at("end:theme"), fake->at("ui"));
    EXPECT_EQ(e.last(), QStringLiteral("sync"));
    EXPECT_TRUE(startup.problems().empty());
    EXPECT_TRUE(console.linesStartingWith(QStringLiteral("[startup]")).isEmpty());
}

TEST(StartupTest, AHangingStepFailsAtItsLimitAndIsReportedAfterTheUi) {
    struct Case {
        const char* step;
        std::chrono::milliseconds limit;
    };
    // The third case has a different limit from the first two, which shows that the limit depends
    // on the step.
    for (const Case& c :
         {Case{"firebase", 200ms}, Case{"prefs", 200ms}, Case{"notifications", 100ms}}) {
        auto fake = std::make_shared<FakeServices>();
        fake->acts[QString::fromLatin1(c.step)] = Act::hang;
        // Needed for the prefs case because prefsInit() replaces the entry set in acts. The
        // string_view makes this a comparison of the text and not of two pointers.
        fake->prefsAttempts = {std::string_view(c.step) == "prefs" ? Act::hang : Act::ok};
        Startup startup(fake, shortLimits());
        shelltest::ConsoleCapture console;
        QElapsedTimer clock;
        clock.start();
        await(startup.run());
        // The lower bound shows that the sequence waited out the limit before giving up. The upper
        // one is generous, so that a slow machine does not fail the test.
        EXPECT_GE(clock.elapsed(), c.limit.count()) << c.step;
        EXPECT_LT(clock.elapsed(), 5000) << c.step;

        const QString name = QString::fromLatin1(c.step);
        const QStringList lines = console.linesStartingWith(QStringLiteral("[startup] "));
        ASSERT_EQ(lines.size(), 1) << c.step;
        EXPECT_TRUE(
            lines[0].startsWith(QStringLiteral("[startup] ") + name + QStringLiteral(" failed: ")));
        EXPECT_TRUE(lines[0].contains(QStringLiteral("Timed out after"))) << lines[0].toStdString();
        const QString report = QStringLiteral("report:startup step \"") + name +
                               QStringLiteral("\" failed or timed out");
        // One report for the step, placed between the start of the UI and the start of the sync.
        EXPECT_EQ(fake->events.count(report), 1);
        EXPECT_GT(fake->at(report), fake->at("ui"));
        EXPECT_GT(fake->at("sync"), fake->at(report));
        EXPECT_EQ(fake->prefsCalls(), 1u) << "a hanging attempt is not retried";
        // The body was not cancelled: it ends later, and nothing more is reported.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return fake->at(QStringLiteral("end:") + name) >= 0; }, 3000));
        // Checked again after the abandoned body has ended about 600 ms after its start: the late
        // end must not add a second problem.
        EXPECT_EQ(startup.problems().size(), 1u);
    }
}

TEST(StartupTest, TwoFailuresGiveTwoLinesAndTwoReportsInTheirOrder) {
    auto fake = std::make_shared<FakeServices>();
    // One step fails at once inside the parallel group and the other after a suspension in the
    // later sequence, so both ways of failing are covered in one run.
    fake->acts[QStringLiteral("imageStorage")] = Act::throwNow;
    fake->acts[QStringLiteral("theme")] = Act::failLater;
    Startup startup(fake, shortLimits());
    shelltest::ConsoleCapture console;
    await(startup.run());

    EXPECT_EQ(console.linesStartingWith(QStringLiteral("[startup] ")),
              (QStringList{QStringLiteral("[startup] imageStorage failed: imageStorage broke"),
                           QStringLiteral("[startup] theme failed: theme broke later")}));
    const qsizetype first = fake->at("report:startup step \"imageStorage\" failed or timed out");
    const qsizetype second = fake->at("report:startup step \"theme\" failed or timed out");
    // The failures happen before the UI starts, yet their reports are held back until after it and
    // keep the order of the failures.
    EXPECT_GT(first, fake->at("ui"));
    EXPECT_GT(second, first);
    // Start-up went on after each failure.
    EXPECT_GE(fake->at("end:notifications"), 0);
}

TEST(StartupTest, PrefsIsRetriedOnceAtOnce) {
    struct Case {
        std::vector<Act> attempts;
        size_t expectedCalls;
        bool problem;
    };
    // A first failure followed by success leaves no trace in problems or console. When both
    // attempts fail, as in the last case, there is still one problem and one line, not one per
    // attempt.
    const std::vector<Case> cases = {
        {{Act::ok}, 1, false},
        {{Act::throwNow, Act::ok}, 2, false},
        {{Act::failLater, Act::ok}, 2, false},
        {{Act::throwNow, Act::failLater}, 2, true},
    };
    for (const Case& c : cases) {
        auto fake = std::make_shared<FakeServices>();
        fake->prefsAttempts = c.attempts;
        Startup startup(fake, shortLimits());
        shelltest::ConsoleCapture console;
        await(startup.run());
        EXPECT_EQ(fake->prefsCalls(), c.expectedCalls);
        EXPECT_EQ(startup.problems().size(), c.problem ? 1u : 0u);
        EXPECT_EQ(console.linesStartingWith(QStringLiteral("[startup] prefs failed: ")).size(),
                  c.problem ? 1 : 0);
    }
}

// A failing session step differs from the other failing steps: it adds no problem and prints
// nothing at all.
TEST(StartupTest, SessionAndReviewFailuresAreIgnoredSilently) {
    auto fake = std::make_shared<FakeServices>();
    fake->acts[QStringLiteral("session")] = Act::throwNow;
    Startup startup(fake, shortLimits());
    shelltest::ConsoleCapture console;
    await(startup.run());
    EXPECT_TRUE(startup.problems().empty());
    EXPECT_TRUE(console.lines().isEmpty());
    EXPECT_EQ(fake->at("start:activeDay"), -1);  // the day follows only a counted session
}

}  // namespace

namespace {

// The real steps, but a preference store that never opens: the theme keeps its defaults, the
// problems are reported, and the root still shows its first page.
class NoPrefsServices : public StartupServices {
public:
    std::unique_ptr<QWidget> window;
    std::shared_ptr<AppScope> scope;
    // Owned by window as its child widget, so it becomes invalid when window is reset.
    MyApp* root = nullptr;
    int prefsAttempts = 0;

    QCoro::Task<void> prefsInit() override {
        ++prefsAttempts;
        throw std::runtime_error("store locked");
        // Not reached, but its presence makes this function a coroutine. Without it the exception
        // would leave the call itself instead of being carried by the returned task.
        co_return;
    }
    // Installs nothing, so the test process keeps the hooks it has.
    void installErrorHooks() override {}
    void startUi() override {
        window = std::make_unique<QWidget>();
        window->resize(400, 700);
        // The program's notifier services over the process-wide preferences that never open.
        scope = std::make_shared<AppScope>(AppScope::Options{
            .prefs = {}, .platform = {}, .notifierServices = programNotifierServices()});
        root = new MyApp(MyApp::Options{.scope = scope}, window.get());
        root->resize(window->size());
        window->show();
    }
};

TEST(StartupTest, AFailedPrefsStepLeavesTheBuiltInThemeAndTheUiRunning) {
    test::ScopedAppFolders folders;
    // The colours and the version counter are static, and the checks below need the built-in
    // values as the starting point.
    Themes::resetForTests();
    ErrorLog::Seams logSeams;
    // Sends the error log to the test's own folder, where the file is read back at the end.
    logSeams.folder = [&] {
        return folders.applicationSupport();
    };
    ProcessWideInstalls crashLog({.crashLog = std::make_shared<ErrorLog>(logSeams)});
    // The process-wide preferences must still be closed here, because the expected theme failure
    // depends on it.
    ASSERT_FALSE(prefs().isInitialized());

    auto services = std::make_shared<NoPrefsServices>();
    Startup startup(services, shortLimits());
    shelltest::ConsoleCapture console;
    await(startup.run());

    // The first attempt and its single retry.
    EXPECT_EQ(services->prefsAttempts, 2);
    EXPECT_EQ(
        console.linesStartingWith(QStringLiteral("[startup] ")),
        (QStringList{
            QStringLiteral("[startup] prefs failed: store locked"),
            // No cloud app either: the default "firebase" step makes none.
            QStringLiteral("[startup] firestoreSettings failed: no cloud app: the cloud client "
                           "was not initialised"),
            QStringLiteral("[startup] theme failed: the preference store is not initialised")}));
    // The theme step failed before changing any colour, so the version counter has not moved
    // either.
    EXPECT_EQ(Themes::primary, Themes::kDefaultPrimary);
    EXPECT_EQ(Themes::versionNotifier().value(), 0);
    ASSERT_NE(services->root, nullptr);
    EXPECT_EQ(services->root->navigator()->top()->objectName(), QStringLiteral("onboardingPage"));

    const QString log = folders.applicationSupport() + QStringLiteral("/logs/errors.log");
    QString text;
    // Polls because the log may be complete only some time after run() returns. Each round reads
    // the whole file again, and a file that cannot be opened yet counts as empty. Three markers
    // are expected, one for each of the three failed steps.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(log);
            if (f.open(QIODevice::ReadOnly))
                text = QString::fromUtf8(f.readAll());
            return text.count(QStringLiteral("=== ")) == 3;
        },
        2000));
    EXPECT_TRUE(text.contains(
        QStringLiteral(" startup step \"prefs\" failed or timed out\nstore locked\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(" startup step \"theme\" failed or timed out\n")));
    // Destroys the window and the root inside it while the folders and the installed error log
    // still exist.
    services->window.reset();
    Themes::resetForTests();
}

}  // namespace

namespace {

// Shown dates and repeat texts read the language through the wiring of the entry point.
TEST(StartupTest, ShownDatesFollowTheStoredLanguageElseTheDevice) {
    struct Case {
        const char* stored;  // none: no choice stored
        const char* device;
        const char* shown;
        bool opened = true;
    };
    // A stored choice wins over the device: "de" on a ja_JP device gives "de". Plain "en" becomes
    // en_GB even on an en_US device, while a stored en_US is kept. Without a choice the device
    // decides: fr_FR gives "fr", and en_AU and ja_JP end at en_GB. The last case leaves the store
    // unopened and still gets the device's language.
    const std::vector<Case> cases = {
        {"de", "ja_JP", "de"},       {"en", "en_US", "en_GB"},    {"en_US", "de_DE", "en_US"},
        {"gr", "en_GB", "el"},       {nullptr, "fr_FR", "fr"},    {nullptr, "en_US", "en_US"},
        {nullptr, "en_AU", "en_GB"}, {nullptr, "ja_JP", "en_GB"}, {nullptr, "ko_KR", "ko", false},
    };
    // The last part expects the version counter to be exactly 1, so it has to start from zero; the
    // cases in between must not raise it.
    Themes::resetForTests();
    for (const Case& c : cases) {
        QTemporaryDir dir;
        QJsonObject stored;
        // With no stored choice the file is still written, holding an empty object, so the key is
        // absent rather than the file.
        if (c.stored)
            stored.insert(QStringLiteral("locale"), QString::fromLatin1(c.stored));
        QFile f(dir.filePath(QLatin1String(SharedPreferencesService::kFileName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(stored).toJson());
        // Closing flushes the text to disk; init() below reads the file by its path.
        f.close();
        SharedPreferencesService::Seams seams;
        seams.folder = [&dir] {
            return dir.path();
        };
        const QLocale device(QString::fromLatin1(c.device));
        seams.deviceLocale = [device] {
            return device;
        };
        auto p = std::make_shared<SharedPreferencesService>(seams);
        if (c.opened)
            await(p->init());
        // displayDateLocale() takes no argument and reads through the installed reader, so each
        // case installs one over its own store.
        ProcessWideInstalls installs({.displayLocale = preferenceLocaleReader(p)});
        EXPECT_EQ(displayDateLocale(), QString::fromLatin1(c.shown))
            << (c.stored ? c.stored : "-") << " " << c.device;
    }

    // A language change rebuilds the application.
    QTemporaryDir dir;
    SharedPreferencesService::Seams seams;
    seams.folder = [&dir] {
        return dir.path();
    };
    auto p = std::make_shared<SharedPreferencesService>(seams);
    await(p->init());
    ProcessWideInstalls installs({.displayLocale = preferenceLocaleReader(p)});
    // No device locale is given here: the new choice alone must decide the result, without
    // reopening the store.
    await(p->setLocale(QStringLiteral("fr")));
    EXPECT_EQ(displayDateLocale(), QStringLiteral("fr"));
    EXPECT_EQ(Themes::versionNotifier().value(), 1);
    Themes::resetForTests();
}

// Without the cloud app (its step failed) the cloud cache settings fail in their turn; with it
// the shared items' reads are kept on disk, up to 10 MiB, under the application-support
// folder.
TEST(StartupTest, TheCloudCacheSettingsNeedTheCloudApp) {
    test::ScopedAppFolders folders;
    // The first half needs a process in which the cloud client has not been set up yet.
    ASSERT_FALSE(CloudApp::instance().isConfigured());
    // An empty configuration makes the "firebase" step fail, and "firestoreSettings" then fails
    // because of it. The remaining steps are those of the fake and succeed.
    auto failing = std::make_shared<CloudStepServices>(cloud::CloudConfig{});
    Startup first(failing, shortLimits());
    shelltest::ConsoleCapture console;
    await(first.run());
    QStringList failed;
    for (const StartupProblem& p : first.problems()) failed << p.step;
    EXPECT_EQ(failed, (QStringList{"firebase", "firestoreSettings"}));
    EXPECT_EQ(
        console.linesStartingWith(QStringLiteral("[startup] firestoreSettings failed:")).size(), 1);
    EXPECT_LT(failing->at("ui"),
              failing->at(QStringLiteral("report:") + Startup::contextFor("firestoreSettings")));
    // A failed step must not leave a cache behind.
    EXPECT_FALSE(CloudApp::instance().documentCache());

    cloud::CloudConfig config;
    config.projectId = QStringLiteral("demo-startup");
    config.apiKey = QStringLiteral("test-key");
    // A new start-up object and new services, but the same process-wide cloud app: the earlier
    // failure must not prevent a later initialisation.
    Startup second(std::make_shared<CloudStepServices>(config), shortLimits());
    await(second.run());
    EXPECT_TRUE(second.problems().empty());
    const std::shared_ptr<cloud::DocumentCache> cache = CloudApp::instance().documentCache();
    ASSERT_TRUE(cache);
    // 10 × 1024 × 1024 bytes.
    EXPECT_EQ(cache->sizeBytes(), 10'485'760);
    EXPECT_EQ(cache->folder(),
              QDir(folders.applicationSupport()).filePath(QStringLiteral("firestore")));
}

}  // namespace

/*
 * Runs the application's start as a fixed sequence of steps and supplies the default body of each
 * one. Startup::run drives the order; step wraps a body in a time limit and turns its failure into
 * an entry in _startupProblems, so later steps still run. Those entries wait until the user
 * interface has started and then go to the crash reporter. The database step finishes before the
 * rest, and theme comes after prefs because it reads the opened preferences.
 */
#include "shell/startup.h"

#include "base/async/fire_and_forget.h"
#include "base/async/timeout.h"
#include "services/cloud/cloud_app.h"
#include "services/crash_reporter.h"
#include "services/database/database.h"
#include "services/debug_console.h"
#include "services/images/image_storage.h"
#include "services/shared_preferences_service.h"
#include "shell/error_hooks.h"
#include "themes/theme_loading.h"
#include "themes/themes.h"

namespace brevola {

// The reader holds the service weakly, so installing it somewhere long-lived does not keep the
// preferences alive. The two fallbacks differ: a destroyed service gives "en", while a living one
// that throws PreferencesError gives the device's code. Other exceptions reach the caller.
std::function<QString()> preferenceLocaleReader(std::shared_ptr<SharedPreferencesService> prefs) {
    std::weak_ptr<SharedPreferencesService> weak = prefs;
    return [weak]() -> QString {
        auto p = weak.lock();
        if (!p)
            return QStringLiteral("en");
        try {
            return p->locale();
        } catch (const PreferencesError&) {
            return p->deviceLocaleCode();
        }
    };
}

// ---- default steps

QCoro::Task<void> StartupServices::database() {
    auto factory = initDatabaseFactory();
    co_await std::move(factory);
}

// Completes at once, so without an override the step counts as successful.
QCoro::Task<void> StartupServices::firebase() {
    co_return;
}

QCoro::Task<void> StartupServices::prefsInit() {
    auto opening = sharedPrefs()->init();
    co_await std::move(opening);
}

QCoro::Task<void> StartupServices::imageStorage() {
    auto lookingUp = ImageStorage::init();
    co_await std::move(lookingUp);
}
QCoro::Task<void> StartupServices::notifications() {
    co_return;
}
QCoro::Task<void> StartupServices::firestoreSettings() {
    CloudApp::instance().applyFirestoreSettings(FirestoreSettings{});
    co_return;
}

QCoro::Task<void> StartupServices::theme() {
    auto loading = loadThemeState(sharedPrefs());
    co_await std::move(loading);
}

QCoro::Task<void> StartupServices::recordSession() {
    auto counting = sharedPrefs()->recordSession();
    co_await std::move(counting);
}

QCoro::Task<void> StartupServices::recordActiveDay() {
    co_return;
}

void StartupServices::installErrorHooks() {
    brevola::installErrorHooks();
}

void StartupServices::reportProblem(const StartupProblem& problem) {
    CrashReporter::recordError(problem.error, problem.stack, Startup::contextFor(problem.step));
}

// ---- the start

Startup::Startup(std::shared_ptr<StartupServices> services, StartupLimits limits)
    : _services(std::move(services)), _limits(limits) {}

// For the step prefs this gives: startup step "prefs" failed or timed out.
QString Startup::contextFor(const QString& step) {
    return QStringLiteral("startup step \"") + step + QStringLiteral("\" failed or timed out");
}

// Name and body are taken by value because the coroutine's frame must own them, captures included,
// while the work is suspended. The Startup object has to outlive the step, since a failure is
// appended to its list after the wait.
QCoro::Task<void> Startup::step(QString name, std::function<QCoro::Task<void>()> body,
                                std::chrono::milliseconds limit) {
    try {
        auto work = body();  // a body that throws at once fails like its task would
        auto limited = async::withTimeout(std::move(work), limit);
        co_await std::move(limited);
        co_return;
    } catch (...) {
        // Taken inside the handler, the pointer keeps the exception alive until run reports it,
        // long after this frame is gone.
        const std::exception_ptr error = std::current_exception();
        debugPrint(QStringLiteral("[startup] ") + name + QStringLiteral(" failed: ") +
                   CrashReporter::describe(error));
        _startupProblems.push_back({error, std::nullopt, name});
    }
}

// Only a failure of both attempts reaches step, as the second one's exception. The limit spans
// both: with 8000 ms, a first attempt failing after 3000 ms leaves 5000 ms for the second.
QCoro::Task<void> Startup::prefsWithRetry() {
    // This copy keeps the services alive across the waits, and nothing below uses the Startup
    // object again. That matters when the attempt is still running after its limit has passed.
    std::shared_ptr<StartupServices> services = _services;
    try {
        auto first = services->prefsInit();
        co_await std::move(first);
        co_return;
    } catch (...) {
        // One more attempt at once, within the same limit.
    }
    // Stands after the handler because C++ does not allow co_await inside a catch block.
    auto second = services->prefsInit();
    co_await std::move(second);
}

// The active day is recorded only when the session count succeeded, as one exception skips the
// rest of the block. It runs detached from run, hence its own reference to the services.
QCoro::Task<void> Startup::sessionThenActiveDay() {
    std::shared_ptr<StartupServices> services = _services;
    try {
        auto session = services->recordSession();
        co_await std::move(session);
        auto day = services->recordActiveDay();
        co_await std::move(day);
    } catch (...) {
        // Neither counts for the start; nothing is printed.
    }
}

QCoro::Task<void> Startup::run() {
    std::shared_ptr<StartupServices> services = _services;
    const StartupLimits limits = _limits;
    using Body = std::function<QCoro::Task<void>()>;

    Body database = [services] {
        return services->database();
    };
    // Awaited alone, so no other step starts until the database step has succeeded, failed or
    // timed out.
    auto databaseStep = step(QStringLiteral("database"), std::move(database), limits.standard);
    co_await std::move(databaseStep);

    // Started in this order, then awaited together.
    Body firebase = [services] {
        return services->firebase();
    };
    Body prefsBody = [this] {
        return prefsWithRetry();
    };
    Body images = [services] {
        return services->imageStorage();
    };
    // A QCoro task begins running when it is created, so these three calls already overlap and the
    // awaits below only collect them. The group therefore takes as long as its slowest member.
    // With the default limits the steps need at most about 4 + 8 + 4 + 4 + 4 = 24 seconds before
    // the interface starts.
    auto firebaseStep = step(QStringLiteral("firebase"), std::move(firebase), limits.firebase);
    auto prefsStep = step(QStringLiteral("prefs"), std::move(prefsBody), limits.prefs);
    auto imagesStep = step(QStringLiteral("imageStorage"), std::move(images), limits.standard);
    co_await std::move(firebaseStep);
    co_await std::move(prefsStep);
    co_await std::move(imagesStep);

    // Comes after the prefs step has ended, because counting the session needs the preference
    // store.
    async::fireAndForget(sessionThenActiveDay());  // not awaited
    services->installErrorHooks();

    Body notifications = [services] {
        return services->notifications();
    };
    auto notificationsStep =
        step(QStringLiteral("notifications"), std::move(notifications), limits.standard);
    co_await std::move(notificationsStep);
    Body cloudSettings = [services] {
        return services->firestoreSettings();
    };
    auto cloudStep =
        step(QStringLiteral("firestoreSettings"), std::move(cloudSettings), limits.standard);
    co_await std::move(cloudStep);
    Body themeBody = [services] {
        return services->theme();
    };
    auto themeStep = step(QStringLiteral("theme"), std::move(themeBody), limits.standard);
    co_await std::move(themeStep);

    // These calls run outside step: no time limit applies and an exception leaves run. The list no
    // longer changes here, as every step has been awaited, so looping over it is sound.
    services->startUi();
    for (const StartupProblem& problem : _startupProblems) services->reportProblem(problem);
    services->startSync();
}

}  // namespace brevola

#pragma once
// The named start-up steps, each under a time limit. A failed or timed-out step never stops
// the start: it prints one line at once and is reported to the crash reporter once the user
// interface runs.

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brevola {

class SharedPreferencesService;

// The language reader of shown dates over the preference service (the app scope installs it):
// the stored language, the device's language while the store is not open.
std::function<QString()> preferenceLocaleReader(std::shared_ptr<SharedPreferencesService> prefs);

struct StartupProblem {
    std::exception_ptr error;
    std::optional<QString> stack;
    QString step;
};

// What the steps do. The defaults initialise what exists; the pieces of later issues (cloud
// client, image storage, notifications, review service, synchronisation engine) override
// their step.
class StartupServices {
public:
    virtual ~StartupServices() = default;

    virtual QCoro::Task<void> database();           // the database factory and its folder
    virtual QCoro::Task<void> firebase();           // the cloud client with the project options
    virtual QCoro::Task<void> prefsInit();          // one attempt to open the preference store
    virtual QCoro::Task<void> imageStorage();       // remembers the documents folder
    virtual QCoro::Task<void> notifications();      // local notifications
    virtual QCoro::Task<void> firestoreSettings();  // the cloud cache settings
    virtual QCoro::Task<void> theme();              // the theme state from the preferences
    virtual QCoro::Task<void> recordSession();      // the session count
    virtual QCoro::Task<void> recordActiveDay();    // the review service's day
    virtual void installErrorHooks();
    virtual void startUi() = 0;
    virtual void reportProblem(const StartupProblem& problem);
    virtual void startSync() {}
};

struct StartupLimits {
    std::chrono::milliseconds standard{4000};
    std::chrono::milliseconds firebase{8000};
    std::chrono::milliseconds prefs{8000};
};

class Startup {
public:
    Startup(std::shared_ptr<StartupServices> services, StartupLimits limits = {});

    // The whole start: returns when the synchronisation engine has been started.
    QCoro::Task<void> run();

    // One step: never fails; a failure or time-out is printed and remembered.
    QCoro::Task<void> step(QString name, std::function<QCoro::Task<void>()> body,
                           std::chrono::milliseconds limit);

    const std::vector<StartupProblem>& problems() const { return _startupProblems; }

    static QString contextFor(const QString& step);

private:
    QCoro::Task<void> prefsWithRetry();
    QCoro::Task<void> sessionThenActiveDay();

    std::shared_ptr<StartupServices> _services;
    StartupLimits _limits;
    std::vector<StartupProblem> _startupProblems;
};

}  // namespace brevola

#pragma once
// The root of the user interface. It builds the application object (theme, locale, text
// scale, navigator, snackbar host) once and re-applies theme, texts and scale to it and to
// every live page at each theme version, so open pages stay with their state; it chooses
// between the first-run pages and the home frame, follows the lifecycle, reloads the
// notifiers a synchronisation changed, and shows the two one-time synchronisation notices.
// What it needs of the rest of the program comes from its app scope: the pages, the
// synchronisation engine, the notifiers and the sign-in state.

#include "shell/app_lifecycle.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include "base/scheduler.h"

#include <chrono>
#include <memory>

namespace brevola {

class AppScope;
class Navigator;
class ReviewRouteTracking;
class SharedPreferencesService;

// The language choices of the language pickers, in this order.
struct LanguageChoice {
    QString label;
    QString locale;
};
const std::vector<LanguageChoice>& supportedLocales();

class MyApp : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::shared_ptr<AppScope> scope;  // always given (composeApp's)
        std::chrono::milliseconds signInPromptDelay{6000};
        std::chrono::milliseconds quitFlushLimit{4000};
    };

    explicit MyApp(Options options, QWidget* parent = nullptr);
    ~MyApp() override;

    // The application object of the current version ("app-" + version) and its parts.
    QWidget* applicationObject() const { return _appObject; }
    Navigator* navigator() const;
    int builtVersion() const { return _builtVersion; }
    double textScale() const { return _textScale; }
    bool boldText() const { return _boldText; }
    QLocale appLocale() const { return locale(); }
    AppLifecycle& lifecycle() { return _lifecycle; }
    // The app-wide state the root owns and hands to its pages.
    AppScope& scope() const { return *_scope; }

    // The handlers, reachable for tests of their order and failures.
    QCoro::Task<void> reloadSynced(QSet<QString> tables);
    QCoro::Task<void> flushDeletesThenPause();
    // Completes when no pause handling is running any more.
    QCoro::Task<void> pauseWorkDone();

Q_SIGNALS:
    void rebuilt(int version);
    void pauseWorkFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();
    void onLifecycle(AppLifecycleState state);
    void onSyncStatus();
    QWidget* makeBottomPage(bool firstRun);
    QCoro::Task<void> maybePromptSignInToSync();

    Options _options;
    std::shared_ptr<AppScope> _scope;
    std::shared_ptr<SharedPreferencesService> _prefs;
    AppLifecycle _lifecycle;
    enum class HomeChoice { none, onboarding, home };

    QPointer<QWidget> _appObject;
    QPointer<Navigator> _navigator;
    std::unique_ptr<ReviewRouteTracking> _reviewRoutes;  // the review prompts' route observer
    HomeChoice _homeChoice = HomeChoice::none;
    int _builtVersion = -1;
    bool _rebuildQueued = false;
    double _textScale = 1.0;
    bool _boldText = false;
    bool _localOnlyNoticeShown = false;
    int _pauseWorkRunning = 0;
    Timer _signInPromptTimer;
};

}  // namespace brevola

#include "shell/my_app.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/scheduler.h"
#include "generated/app_localization_delegate.h"
#include "services/crash_reporter.h"
#include "services/database/widget_refresh_hook.h"
#include "services/debug_console.h"
#include "services/shared_preferences_service.h"
#include "shell/error_hooks.h"
#include "shell/navigator.h"
#include "shell/placeholder_page.h"
#include "shell/review_route_tracking.h"
#include "shell/window_leaving.h"
#include "themes/themes.h"
#include "widgets/accessibility/accessible_controls.h"
#include "widgets/app_snackbar.h"
#include "widgets/shell_texts.h"
#include "widgets/snackbar_host.h"
#include "widgets/themed_scroll_bars.h"

#include <QCoro/QCoroSignal>
#include <QKeyEvent>
#include <QPointer>

#include <stdexcept>

namespace brevola {
namespace {

// A read of the preferences that falls back when the store did not open: the root must
// still build and show its pages when the "prefs" start-up step failed.
template <class F, class T>
T readOr(F read, T fallback) {
    try {
        return read();
    } catch (const std::exception&) {
        return fallback;
    }
}

QCoro::Task<void> storeFlag(std::shared_ptr<SharedPreferencesService> prefs, QString key) {
    try {
        auto writing = prefs->setBool(key);
        co_await std::move(writing);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[sync] storing ") + key + QStringLiteral(" failed: ") +
                   QString::fromUtf8(e.what()));
    }
}

// Tells every widget under `root` that the language changed. A widget's handler may delete
// others (a page that makes its rows anew): each is held through a guarded pointer and one
// already gone is skipped. Widgets made during the pass are built with the new texts.
void retranslateAll(QWidget* root) {
    const QList<QWidget*> found = root->findChildren<QWidget*>();
    const QList<QPointer<QWidget>> widgets(found.cbegin(), found.cend());
    QEvent languageChange(QEvent::LanguageChange);
    for (const QPointer<QWidget>& w : widgets)
        if (w)
            QCoreApplication::sendEvent(w, &languageChange);
}

// A page from the scope's factory, or a plain placeholder when there is none.
QWidget* pageOr(const std::function<QWidget*()>& make, const char* name, const char* title) {
    if (make)
        return make();
    return new PlaceholderPage(QLatin1String(name), QLatin1String(title));
}

}  // namespace

const std::vector<LanguageChoice>& supportedLocales() {
    static const std::vector<LanguageChoice> choices = {
        {QStringLiteral("Deutsch"), QStringLiteral("de")},
        {QStringLiteral("Ελληνικά"), QStringLiteral("el")},
        {QStringLiteral("English"), QStringLiteral("en")},
        {QStringLiteral("English (US)"), QStringLiteral("en_US")},
        {QStringLiteral("Español"), QStringLiteral("es")},
        {QStringLiteral("Français"), QStringLiteral("fr")},
        {QStringLiteral("हिन्दी"), QStringLiteral("hi")},
        {QStringLiteral("Italiano"), QStringLiteral("it")},
        {QStringLiteral("한국어"), QStringLiteral("ko")},
        {QStringLiteral("Português"), QStringLiteral("pt")},
    };
    return choices;
}

MyApp::MyApp(Options options, QWidget* parent)
    : QWidget(parent),
      _options(std::move(options)),
      _scope(_options.scope),
      _prefs(_scope ? _scope->sharedPrefs() : nullptr) {
    if (!_scope)
        throw std::invalid_argument("MyApp: no app scope");
    setObjectName(QStringLiteral("myApp"));
    setFocusPolicy(Qt::StrongFocus);
    installAccessibleControls();
    new ThemedScrollBars(this);
    connect(&Themes::versionNotifier(), &ThemeVersionNotifier::changed, this,
            [this] { scheduleRebuild(); });
    connect(&_lifecycle, &AppLifecycle::stateChanged, this,
            [this](AppLifecycleState s) { onLifecycle(s); });
    _lifecycle.setBeforeQuit([this] { return pauseWorkDone(); }, _options.quitFlushLimit);
    _lifecycle.setLeaving([this] { return leavePagesWithWindow(_navigator); });
    connect(_scope.get(), &AppScope::syncChanges, this,
            [this](const QSet<QString>& tables) { async::fireAndForget(reloadSynced(tables)); });
    connect(_scope.get(), &AppScope::syncStatusChanged, this, [this] { onSyncStatus(); });
    _signInPromptTimer.setSingleShot(true);
    connect(&_signInPromptTimer, &Timer::timeout, this,
            [this] { async::fireAndForget(maybePromptSignInToSync()); });
    _signInPromptTimer.start(_options.signInPromptDelay);
    rebuild();
}

MyApp::~MyApp() = default;

Navigator* MyApp::navigator() const {
    return _navigator.data();
}

void MyApp::scheduleRebuild() {
    if (_rebuildQueued)
        return;
    _rebuildQueued = true;
    Timer::singleShot(Scheduler::Ms(0), this, [this] {
        _rebuildQueued = false;
        if (Themes::versionNotifier().value() != _builtVersion)
            rebuild();
    });
}

void MyApp::rebuild() {
    const int version = Themes::versionNotifier().value();
    SharedPreferencesService& prefs = *_prefs;

    const AccessibilityPrefs a11y =
        readOr([&] { return prefs.accessibilityPrefs(); }, AccessibilityPrefs{});
    _textScale = a11y.clampedFontScale();
    _boldText = a11y.boldText;

    // The application object, its navigator and its snackbar host are made once; a rebuild
    // re-applies itself to them and to the live pages, which keep their state.
    const bool first = !_appObject;
    if (first) {
        _appObject = new QWidget(this);
        _appObject->setAutoFillBackground(true);
    }
    QWidget* appObject = _appObject;
    appObject->setObjectName(QStringLiteral("app-") + QString::number(version));

    ThemeTokens tokens = Themes::theme(prefs);
    appObject->setPalette(tokens.palette);
    appObject->setFont(tokens.baseFont);

    // Without an open store there is no choice: the device's language, as with none stored.
    const QLocale appLocale =
        readOr([&] { return prefs.localeObject(); }, QLocale(prefs.deviceLocaleCode()));
    setLocale(appLocale);
    QLocale::setDefault(appLocale);
    // The catalogue loads the stored language when it is one of its nine, else English.
    const AppLocalizationDelegate delegate;
    AppLocale textLocale = AppLocale::fromName(appLocale.name());
    if (!delegate.isSupported(textLocale))
        textLocale = AppLocale::fromName(QStringLiteral("en"));
    delegate.load(textLocale);

    if (first) {
        _navigator = new Navigator(appObject);
        navigatorKey().attach(_navigator);
        auto* host = new SnackbarHost(appObject);
        AppSnackbar::messengerKey().attach(host);
        _reviewRoutes = std::make_unique<ReviewRouteTracking>(_navigator);
    }
    _reviewRoutes->setBuildKey(version);

    // The re-theme pass (pages and bound controls), then the texts of every live widget.
    Themes::tokensNotifier().publish(std::move(tokens));
    if (!first)
        retranslateAll(appObject);

    // The home choice follows the preference at each build; only the bottom route changes.
    const bool firstRun = readOr([&] { return prefs.firstTimeOpenTheApp(); }, true);
    const HomeChoice choice = firstRun ? HomeChoice::onboarding : HomeChoice::home;
    // A first-run page that is open stays (a language chosen on it rebuilds the app): it ends
    // itself by putting the home frame in its place.
    const QList<Route*> stack = first ? QList<Route*>{} : _navigator->routes();
    const QWidget* bottom = stack.isEmpty() ? nullptr : stack.first()->content();
    const bool keepsBottom = bottom && bottom->property("keepsItsRoute").toBool();
    if (keepsBottom)
        _homeChoice = choice;
    if (first || (choice != _homeChoice && !keepsBottom)) {
        QWidget* home = nullptr;
        try {
            home = makeBottomPage(firstRun);
        } catch (...) {
            // A page that fails to build goes to the toolkit's error hook; the app stays up.
            reportUiError(CrashReporter::describe(std::current_exception()));
        }
        if (!home)
            home = new PlaceholderPage(QStringLiteral("errorPage"), QString());
        if (first)
            _navigator->open(home, {.name = QStringLiteral("/")});
        else
            _navigator->replaceBottom(home, {.name = QStringLiteral("/")});
        _homeChoice = choice;
    }

    appObject->setGeometry(rect());
    _navigator->setGeometry(appObject->rect());
    appObject->show();
    _builtVersion = version;
    Q_EMIT rebuilt(version);
}

QWidget* MyApp::makeBottomPage(bool firstRun) {
    const AppScope::Pages& pages = _scope->pages();
    if (firstRun)
        return pageOr(pages.onboarding, "onboardingPage", "Welcome");
    if (pages.home)
        return pages.home(true);
    return pageOr({}, "homePage", "Tasks");
}

void MyApp::resizeEvent(QResizeEvent*) {
    if (!_appObject)
        return;
    _appObject->setGeometry(rect());
    if (auto* nav = navigator())
        nav->setGeometry(_appObject->rect());
}

bool MyApp::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::ParentChange:
            _lifecycle.watch(window());
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                // The dismiss intent: the top route (dialog, sheet or page) when it may go.
                if (auto* nav = navigator())
                    nav->maybePop();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::event(event);
}

void MyApp::onLifecycle(AppLifecycleState state) {
    if (state == AppLifecycleState::resumed) {
        _scope->recordActiveDay();
        _scope->startSync();
    } else {
        async::fireAndForget(flushDeletesThenPause());
    }
}

QCoro::Task<void> MyApp::flushDeletesThenPause() {
    QPointer<MyApp> self = this;
    std::shared_ptr<AppScope> scope = _scope;
    ++_pauseWorkRunning;
    try {
        auto flushing = scope->flushPendingDeletes();
        co_await std::move(flushing);
    } catch (...) {
        debugPrint(QStringLiteral("[lifecycle] flushing deletes failed: ") +
                   CrashReporter::describe(std::current_exception()));
    }
    if (!self)
        co_return;
    // A resume that came meanwhile keeps the synchronisation running.
    if (_lifecycle.state() == AppLifecycleState::paused)
        scope->pauseSync();
    if (--_pauseWorkRunning == 0)
        Q_EMIT pauseWorkFinished();
}

QCoro::Task<void> MyApp::pauseWorkDone() {
    QPointer<MyApp> self = this;
    while (self && _pauseWorkRunning > 0) {
        auto finished = qCoro(this, &MyApp::pauseWorkFinished);
        co_await std::move(finished);
    }
}

QCoro::Task<void> MyApp::reloadSynced(QSet<QString> tables) {
    std::shared_ptr<AppScope> scope = _scope;
    try {
        auto reloading = scope->reloadSynced(std::move(tables));
        co_await std::move(reloading);
    } catch (...) {
        debugPrint(QStringLiteral("[sync] reload failed: ") +
                   CrashReporter::describe(std::current_exception()));
        co_return;
    }
    requestWidgetRefresh();
}

void MyApp::onSyncStatus() {
    if (_localOnlyNoticeShown)
        return;
    if (!_scope->syncPhaseIsLocalOnlyChoice())
        return;
    _localOnlyNoticeShown = true;
    std::weak_ptr<AppScope> weakScope = _scope;
    SnackOptions options;
    options.icon = MaterialIcon::syncProblem;
    options.duration = std::chrono::seconds(10);
    options.onTap = [weakScope] {
        auto scope = weakScope.lock();
        QWidget* context = navigatorKey().currentContext();
        if (scope && context && scope->pages().localOnlyChoice)
            scope->pages().localOnlyChoice(context);
    };
    AppSnackbar::show(shellTexts().syncLocalOnlyStatus(), std::move(options));
}

QCoro::Task<void> MyApp::maybePromptSignInToSync() {
    QPointer<MyApp> self = this;
    if (_scope->isSignedIn())
        co_return;
    const bool prompted = readOr(
        [&] {
            return _prefs->getBool(QLatin1String(prefkeys::syncSigninPrompted)).value_or(false);
        },
        true);  // without a store the prompt could not be remembered: never show it
    if (prompted)
        co_return;
    // Stored before it shows: a program ended right after the prompt must not prompt again.
    auto storing = storeFlag(_prefs, QLatin1String(prefkeys::syncSigninPrompted));
    co_await std::move(storing);
    if (!self)
        co_return;
    std::weak_ptr<AppScope> weakScope = _scope;
    SnackOptions options;
    options.icon = MaterialIcon::sync;
    options.duration = std::chrono::seconds(8);
    options.actionLabel = shellTexts().login();
    options.onAction = [weakScope] {
        auto scope = weakScope.lock();
        Navigator* nav = navigatorKey().currentState();
        if (scope && nav)
            nav->open(pageOr(scope->pages().signIn, "registerPage", "Login"),
                      {.name = QStringLiteral("/register")});
    };
    AppSnackbar::show(shellTexts().syncSignInPrompt(), std::move(options));
}

}  // namespace brevola

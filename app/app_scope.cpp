/*
 * Builds the notifiers, account objects and callbacks that the app shares, and hands them out.
 * Construction installs the process-wide values first, fills one NotifierContext, makes the record
 * notifiers from it and then sets up the cloud side. Record notifiers exist from the start, while
 * the setting notifiers and the sign-in notifier are made when first asked for. reset() replaces
 * both notifier sets but keeps the context, the preferences and the account objects. After a
 * synchronisation, reloadSynced() turns table names into reload() calls, run one at a time.
 */
#include "app_scope.h"

#include "cloud/auth/auth_client.h"
#include "cloud/functions/https_callable_functions.h"
#include "services/ai/firebase_ai_service.h"
#include "services/auth/cloud_session.h"
#include "services/auth/desktop_google_sign_in.h"
#include "services/media_platform.h"
#include "services/shared_preferences_service.h"
// -- State notifiers
#include "view_models/notifiers/accessibility_notifier.h"
#include "view_models/notifiers/await_all.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "view_models/notifiers/default_category_notifier.h"
#include "view_models/notifiers/events_notifier.h"
#include "view_models/notifiers/home_start_screen_notifier.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "view_models/notifiers/modal_customization_notifier.h"
#include "view_models/notifiers/notes_notifier.h"
#include "view_models/notifiers/quick_add_enabled_notifier.h"
#include "view_models/notifiers/register/register_notifier.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "view_models/notifiers/theme_notifier.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace brevola {
namespace {

// A QPointer empties itself when the scope it names is destroyed, so a late caller gets null
// instead of a dangling pointer.
QPointer<AppScope>& currentScope() {
    static QPointer<AppScope> scope;
    return scope;
}

// Media: the static export, share and pick services reach the scope's platform services.
ProcessWide withMedia(ProcessWide installs, const PlatformServices& platform) {
    // Media services set by the caller win; the platform's share sheet and image picker only fill
    // the gap.
    if (!installs.media)
        installs.media = MediaPlatform{platform.shareSheet, platform.imagePicker};
    return installs;
}

}  // namespace

// -- State notifiers
struct AppScope::RecordNotifiers {
    // The header only forward-declares this struct and its notifiers, so AppScope's destructor
    // must stay in this file, where unique_ptr can see the complete types.
    std::unique_ptr<TasksNotifier> tasks;
    std::unique_ptr<StepsNotifier> steps;
    std::unique_ptr<ListsNotifier> lists;
    std::unique_ptr<ListsItemsNotifier> listItems;
    std::unique_ptr<NotesNotifier> notes;
    std::unique_ptr<EventsNotifier> events;
    std::unique_ptr<CategoriesNotifier> categories;
    std::unique_ptr<ThemeNotifier> themes;
};

// Slots stay null until an accessor fills them through made().
struct AppScope::SettingNotifiers {
    std::unique_ptr<AccessibilityNotifier> accessibility;
    std::unique_ptr<CategoryDefaultsNotifier> categoryDefaults;
    std::unique_ptr<DefaultCategoryNotifier> defaultCategory;
    std::unique_ptr<HomeStartScreenNotifier> homeStartScreen;
    std::unique_ptr<ModalCustomizationNotifier> modalCustomization;
    std::unique_ptr<QuickAddEnabledNotifier> quickAddEnabled;
};

// Initialisers run in the order the header declares the members: withMedia() must read
// options.platform before it is moved into _platform, so _installs has to stay declared ahead of
// _platform.
AppScope::AppScope(Options options, QObject* parent)
    : QObject(parent),
      _installs(withMedia(std::move(options.installs), options.platform)),
      _prefs(options.prefs ? std::move(options.prefs) : brevola::sharedPrefs()),
      _platform(std::move(options.platform)) {
    // -- State notifiers
    _notifierContext = std::make_shared<NotifierContext>();
    _notifierContext->prefs = _prefs;
    // Thrown before this scope registers itself, so a failed construction leaves current() as it
    // was.
    if (!options.notifierServices)
        throw std::invalid_argument("AppScope: no notifier services");
    _notifierContext->services = std::move(options.notifierServices);
    // The context must already hold preferences and services here, because the notifier
    // constructors receive it.
    makeNotifiers();
    // -- Account
    _cloud = std::move(options.cloud);
    _requestForcedSync = std::move(options.requestForcedSync);
    _googleCredential = std::move(options.googleCredential);
    _callables = std::move(options.callables);
    // Reads the session from _cloud, so it must follow that assignment. This fallback and the next
    // one leave _callables non-null, so callers need no check.
    if (!_callables && _cloud)
        _callables = std::make_shared<cloud::HttpsCallableFunctions>(
            _cloud->config(), _cloud->network(), FirebaseAiService::tokenOf(_cloud->auth()));
    if (!_callables)
        _callables = std::make_shared<cloud::UnavailableCallableFunctions>();
    // -- The root's
    _recordActiveDay = std::move(options.recordActiveDay);
    currentScope() = this;
}

// Disposing the record notifiers commits their pending deletions.
AppScope::~AppScope() = default;

// -- Account

AppScope* AppScope::current() {
    // Null when no scope was made or the newest one is gone; it does not go back to an older
    // scope.
    return currentScope().data();
}

cloud::AuthClient* AppScope::auth() const {
    return _cloud ? _cloud->auth() : nullptr;
}

bool AppScope::isSignedIn() const {
    return auth() && auth()->currentUser().has_value();
}

// The auth pointer handed over is raw, and null without a cloud session. _register is declared
// after _cloud in the header, so it is destroyed before the scope lets go of the session.
RegisterNotifier& AppScope::registerNotifier() {
    if (!_register) {
        RegisterNotifier::Options options;
        options.auth = auth();
        options.prefs = _prefs;
        options.requestForcedSync = _requestForcedSync;
        options.googleCredential = _googleCredential;
        // The browser flow takes its client from the cloud configuration, so without a session and
        // without a supplied function the credential option stays empty.
        if (!options.googleCredential && _cloud) {
            DesktopGoogleSignIn::Options google;
            google.client = DesktopGoogleSignIn::clientFrom(_cloud->config());
            google.launcher = _platform.urlLauncher;
            // Captured by value, because the function outlives this block's local options.
            options.googleCredential = [google] {
                return DesktopGoogleSignIn::credential(google);
            };
        }
        _register = std::make_unique<RegisterNotifier>(std::move(options));
    }
    return *_register;
}

// -- The root's

void AppScope::startSync() const {
    // The engine is optional, and calling an empty std::function throws std::bad_function_call;
    // the check makes the request a quiet no-op instead.
    if (_sync.start)
        _sync.start();
}

void AppScope::pauseSync() const {
    if (_sync.pause)
        _sync.pause();
}

// False without an engine too, so callers cannot tell that case from an engine in another phase.
bool AppScope::syncPhaseIsLocalOnlyChoice() const {
    return _sync.localOnlyChoice && _sync.localOnlyChoice();
}

void AppScope::recordActiveDay() const {
    if (_recordActiveDay)
        _recordActiveDay();
}

// References obtained earlier from tasks(), accessibility() and the other notifier accessors
// dangle after this; fetch them again. The sign-in notifier is not touched.
void AppScope::reset() {
    // -- State notifiers: disposed (committing what is pending) and made anew.
    makeNotifiers();
    // Emitted after both sets are replaced, so a connected slot already reaches the new notifiers.
    Q_EMIT resetDone();
}

// -- State notifiers

void AppScope::makeNotifiers() {
    // Built aside first: if a constructor throws, the existing set stays in place.
    auto records = std::make_unique<RecordNotifiers>();
    const auto& ctx = _notifierContext;
    records->tasks = std::make_unique<TasksNotifier>(ctx);
    records->steps = std::make_unique<StepsNotifier>(ctx);
    records->lists = std::make_unique<ListsNotifier>(ctx);
    records->listItems = std::make_unique<ListsItemsNotifier>(ctx);
    records->notes = std::make_unique<NotesNotifier>(ctx);
    records->events = std::make_unique<EventsNotifier>(ctx);
    // The links ask the scope at each call instead of holding a reference, so they never keep a
    // setting notifier that a reset has destroyed. They must not be called from inside the
    // CategoriesNotifier constructor: on the first run _settings is still null.
    CategoriesNotifier::Links links{[this] { return &categoryDefaults(); },
                                    [this] {
                                        return &defaultCategory();
                                    }};
    records->categories = std::make_unique<CategoriesNotifier>(ctx, std::move(links));
    records->themes = std::make_unique<ThemeNotifier>(ctx);
    // A former set is destroyed by this assignment, while the former setting notifiers still
    // exist.
    _records = std::move(records);
    // Only empty slots are made, so each setting notifier is built again from the preferences at
    // its next use.
    _settings = std::make_unique<SettingNotifiers>();
}

namespace {
// Takes the slot by reference so that the new notifier is kept there and later calls return the
// same object.
template <class N>
N& made(std::unique_ptr<N>& slot, const std::shared_ptr<SharedPreferencesService>& prefs) {
    if (!slot)
        slot = std::make_unique<N>(prefs);
    return *slot;
}
}  // namespace

TasksNotifier& AppScope::tasks() const {
    return *_records->tasks;
}
StepsNotifier& AppScope::steps() const {
    return *_records->steps;
}
ListsNotifier& AppScope::lists() const {
    return *_records->lists;
}
ListsItemsNotifier& AppScope::listItems() const {
    return *_records->listItems;
}
NotesNotifier& AppScope::notes() const {
    return *_records->notes;
}
EventsNotifier& AppScope::events() const {
    return *_records->events;
}
CategoriesNotifier& AppScope::categories() const {
    return *_records->categories;
}
ThemeNotifier& AppScope::themes() const {
    return *_records->themes;
}

// Not const, unlike the record accessors, because the first call creates the notifier.
AccessibilityNotifier& AppScope::accessibility() {
    return made(_settings->accessibility, _prefs);
}
CategoryDefaultsNotifier& AppScope::categoryDefaults() {
    return made(_settings->categoryDefaults, _prefs);
}
DefaultCategoryNotifier& AppScope::defaultCategory() {
    return made(_settings->defaultCategory, _prefs);
}
HomeStartScreenNotifier& AppScope::homeStartScreen() {
    return made(_settings->homeStartScreen, _prefs);
}
ModalCustomizationNotifier& AppScope::modalCustomization() {
    return made(_settings->modalCustomization, _prefs);
}
QuickAddEnabledNotifier& AppScope::quickAddEnabled() {
    return made(_settings->quickAddEnabled, _prefs);
}

// Kept in the shared context rather than in a notifier, so the prompt survives a reset.
void AppScope::setUndoPrompt(std::shared_ptr<UndoPrompt> prompt) {
    _notifierContext->undoPrompt = std::move(prompt);
}

// A QCoro coroutine starts running when it is called, so the flushes overlap and awaitAll()
// gathers their ends. Events, categories and themes take no part.
QCoro::Task<void> AppScope::flushPendingDeletes() {
    std::vector<QCoro::Task<void>> running;
    running.push_back(tasks().flushPendingDeletes());
    running.push_back(steps().flushPendingDeletes());
    running.push_back(lists().flushPendingDeletes());
    running.push_back(listItems().flushPendingDeletes());
    running.push_back(notes().flushPendingDeletes());
    return awaitAll(std::move(running));
}

// A new ReloadTarget needs a case here and a row in reloadSynced()'s table, or a synchronisation
// never reloads it.
QCoro::Task<void> AppScope::reload(ReloadTarget target) {
    QCoro::Task<void> loading;
    switch (target) {
        case ReloadTarget::categories:
            loading = categories().loadCategories();
            break;
        case ReloadTarget::tasks:
            loading = tasks().loadTasks();
            break;
        case ReloadTarget::steps:
            loading = steps().loadSteps();
            break;
        case ReloadTarget::lists:
            loading = lists().loadLists();
            break;
        case ReloadTarget::listItems:
            loading = listItems().loadlistItems();
            break;
        case ReloadTarget::notes:
            loading = notes().loadNotes();
            break;
        case ReloadTarget::events:
            loading = events().loadEvents();
            break;
        case ReloadTarget::themes:
            loading = themes().loadthemes();
            break;
    }
    // A failed load is rethrown here to whoever awaits the reload.
    co_await std::move(loading);
}

// The set is taken by value because the coroutine can outlive the caller's own copy while it is
// suspended.
QCoro::Task<void> AppScope::reloadSynced(QSet<QString> tables) {
    struct Entry {
        std::array<const char*, 2> names;
        ReloadTarget target;
    };
    // Each row has up to two table names, with nullptr for an unused second. Given "notes" and
    // "tasksStats", the second row reloads tasks, then the sixth reloads notes. "tasks" and
    // "tasksStats" together still reload tasks once, and names without a row are ignored.
    static const std::array<Entry, 8> order = {{
        {{"categories", nullptr}, ReloadTarget::categories},
        {{"tasks", "tasksStats"}, ReloadTarget::tasks},
        {{"steps", nullptr}, ReloadTarget::steps},
        {{"lists", nullptr}, ReloadTarget::lists},
        {{"listItems", nullptr}, ReloadTarget::listItems},
        {{"notes", nullptr}, ReloadTarget::notes},
        {{"events", nullptr}, ReloadTarget::events},
        {{"themes", nullptr}, ReloadTarget::themes},
    }};
    QPointer<AppScope> self = this;
    for (const Entry& entry : order) {
        const bool named = std::any_of(entry.names.begin(), entry.names.end(), [&](auto* n) {
            return n && tables.contains(QLatin1String(n));
        });
        if (!named)
            continue;
        // The scope can be destroyed while the previous reload is awaited, so this is checked
        // before the object is used again.
        if (!self)
            co_return;
        auto reloading = reload(entry.target);
        co_await std::move(reloading);
    }
}

}  // namespace brevola

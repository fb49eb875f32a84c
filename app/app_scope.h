#pragma once
// The one owner of the app-wide state: the root creates it and hands it to pages, which read
// and call what it holds. It holds the notifiers, the app's services and the platform
// services, what the root asks of the rest of the program (its pages, the synchronisation
// engine), and the process-wide values it installs for as long as it lives (process_wide.h);
// a sign-out resets it. Tests build one with fakes through Options.
//
//     AppScope scope({.prefs = testPrefs, .platform = fakes});
//     auto& tasks = scope.tasks();

#include "cloud/auth/auth_user.h"
#include "platform_services.h"
#include "process_wide.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace brevola {

class SharedPreferencesService;
// -- State notifiers
class AccessibilityNotifier;
class CategoriesNotifier;
class CategoryDefaultsNotifier;
class DefaultCategoryNotifier;
class EventsNotifier;
class HomeStartScreenNotifier;
class ListsItemsNotifier;
class ListsNotifier;
class ModalCustomizationNotifier;
class NotesNotifier;
class NotifierServices;
class QuickAddEnabledNotifier;
class StepsNotifier;
class TasksNotifier;
class ThemeNotifier;
class UndoPrompt;
struct NotifierContext;
// -- Account
class CloudSession;
class RegisterNotifier;
namespace cloud {
class AuthClient;
class CallableFunctions;
}  // namespace cloud

// The notifiers that reload after a synchronisation, in the order they reload.
enum class ReloadTarget { categories, tasks, steps, lists, listItems, notes, events, themes };

class AppScope : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::shared_ptr<SharedPreferencesService> prefs;  // none: the process-wide one
        PlatformServices platform;
        // -- State notifiers: the services they call (always given: the program's are
        // programNotifierServices(), shell/app_composition.h).
        std::shared_ptr<NotifierServices> notifierServices = {};
        // -- Account: the cloud project (none: no cloud services), the forced
        // synchronisation the sign-in asks for (none: nothing to ask), the Google credential
        // (none: the desktop browser flow through the URL launcher).
        std::shared_ptr<CloudSession> cloud = {};
        std::function<QCoro::Task<void>()> requestForcedSync = {};
        std::function<QCoro::Task<std::optional<cloud::GoogleCredential>>()> googleCredential = {};
        // The callable cloud functions (none: over the cloud project's HTTPS functions as
        // the signed-in user; without a cloud project every call fails "unimplemented").
        std::shared_ptr<cloud::CallableFunctions> callables = {};
        // -- The review service's record of an active day, at each resume (none: nothing).
        std::function<void()> recordActiveDay = {};
        // -- Process-wide values installed while the scope lives (none: left as they are).
        ProcessWide installs = {};
    };

    // -- The root's pages, from the screens (an empty one: a plain placeholder page).
    struct Pages {
        std::function<QWidget*()> onboarding = {};
        std::function<QWidget*(bool start)> home = {};
        std::function<QWidget*()> signIn = {};
        std::function<void(QWidget* context)> localOnlyChoice = {};
    };
    // -- The synchronisation engine, as the root drives it (empty: nothing to drive). Its
    // broadcasts arrive as the signals syncChanges and syncStatusChanged.
    struct SyncEngine {
        std::function<void()> start = {};
        std::function<void()> pause = {};
        std::function<bool()> localOnlyChoice = {};  // its phase is the local-only choice
    };

    explicit AppScope(Options options, QObject* parent = nullptr);
    ~AppScope() override;

    SharedPreferencesService& prefs() const { return *_prefs; }
    std::shared_ptr<SharedPreferencesService> sharedPrefs() const { return _prefs; }
    const PlatformServices& platform() const { return _platform; }

    // Back to a fresh state after a sign-out: every notifier empty, services kept.
    void reset();

    // -- What the root asks of the rest of the program.
    void setPages(Pages pages) { _pages = std::move(pages); }
    const Pages& pages() const { return _pages; }
    void setSyncEngine(SyncEngine engine) { _sync = std::move(engine); }
    void startSync() const;
    void pauseSync() const;
    bool syncPhaseIsLocalOnlyChoice() const;
    void recordActiveDay() const;

    // -- State notifiers. The record notifiers live from the scope's start (empty until
    // loaded); the customisation notifiers read the preferences on their first use.
    TasksNotifier& tasks() const;
    StepsNotifier& steps() const;
    ListsNotifier& lists() const;
    ListsItemsNotifier& listItems() const;
    NotesNotifier& notes() const;
    EventsNotifier& events() const;
    CategoriesNotifier& categories() const;
    ThemeNotifier& themes() const;
    AccessibilityNotifier& accessibility();
    CategoryDefaultsNotifier& categoryDefaults();
    DefaultCategoryNotifier& defaultCategory();
    HomeStartScreenNotifier& homeStartScreen();
    ModalCustomizationNotifier& modalCustomization();
    QuickAddEnabledNotifier& quickAddEnabled();
    // The undo offer of deletions; the user interface installs the snackbar's.
    void setUndoPrompt(std::shared_ptr<UndoPrompt> prompt);
    // Commits every deletion inside its undo window (tasks, steps, lists, list items, notes,
    // together); fails with the first failure after all have ended.
    virtual QCoro::Task<void> flushPendingDeletes();
    // Reloads one notifier from the database.
    virtual QCoro::Task<void> reload(ReloadTarget target);
    // Reloads the notifiers of the tables a synchronisation named ("tasksStats" is the tasks
    // notifier's too), one after the other in ReloadTarget's order; stops at a failure.
    QCoro::Task<void> reloadSynced(QSet<QString> tables);

    // -- Account. The sign-in notifier is made on first use and kept for the whole run (a
    // reset keeps it). auth() is the signed-in user's client for every cloud call: its
    // authStateChanged signal and getIdToken(); null without cloud services.
    CloudSession* cloud() const { return _cloud.get(); }
    cloud::AuthClient* auth() const;
    RegisterNotifier& registerNotifier();
    // The callable cloud functions every caller uses (receiver lookup, account deletion).
    std::shared_ptr<cloud::CallableFunctions> callables() const { return _callables; }
    // A user is signed in to the cloud services.
    virtual bool isSignedIn() const;
    // The scope made last and still alive: what the sign-in page, opened through its entry
    // point without arguments, works with.
    static AppScope* current();

Q_SIGNALS:
    void resetDone();
    // The synchronisation engine's broadcast of the tables a run changed.
    void syncChanges(const QSet<QString>& tables);
    // A change of the engine's status.
    void syncStatusChanged();

private:
    // First in, last out: what is disposed after it may still log or refresh.
    ProcessWideInstalls _installs;
    std::shared_ptr<SharedPreferencesService> _prefs;
    PlatformServices _platform;

    // -- State notifiers
    struct RecordNotifiers;
    struct SettingNotifiers;
    void makeNotifiers();
    std::shared_ptr<NotifierContext> _notifierContext;
    std::unique_ptr<RecordNotifiers> _records;
    std::unique_ptr<SettingNotifiers> _settings;
    // -- Account
    std::shared_ptr<CloudSession> _cloud;
    std::function<QCoro::Task<void>()> _requestForcedSync;
    std::function<QCoro::Task<std::optional<cloud::GoogleCredential>>()> _googleCredential;
    std::unique_ptr<RegisterNotifier> _register;
    std::shared_ptr<cloud::CallableFunctions> _callables;
    // -- The root's
    Pages _pages;
    SyncEngine _sync;
    std::function<void()> _recordActiveDay;
};

}  // namespace brevola

#pragma once
// The one owner of the app-wide state: the root creates it and hands it to pages, which read
// and call what it holds. It holds the notifiers, the app's services and the platform
// services; a sign-out resets it. Tests build one with fakes through Options.
//
//     AppScope scope({.prefs = testPrefs, .platform = fakes});
//     auto& tasks = scope.tasks();

#include "cloud/auth/auth_user.h"
#include "platform_services.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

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
}

class AppScope : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::shared_ptr<SharedPreferencesService> prefs;  // none: the process-wide one
        PlatformServices platform;
        // -- State notifiers: the services they call (none: this platform's defaults).
        std::shared_ptr<NotifierServices> notifierServices = {};
        // -- Account: the cloud project (none: no cloud services), the forced
        // synchronisation the sign-in asks for (none: nothing to ask), the Google credential
        // (none: the desktop browser flow through the URL launcher).
        std::shared_ptr<CloudSession> cloud = {};
        std::function<QCoro::Task<void>()> requestForcedSync = {};
        std::function<QCoro::Task<std::optional<cloud::GoogleCredential>>()> googleCredential = {};
    };

    explicit AppScope(Options options, QObject* parent = nullptr);
    ~AppScope() override;

    SharedPreferencesService& prefs() const { return *_prefs; }
    std::shared_ptr<SharedPreferencesService> sharedPrefs() const { return _prefs; }
    const PlatformServices& platform() const { return _platform; }

    // Back to a fresh state after a sign-out: every notifier empty, services kept.
    void reset();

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
    QCoro::Task<void> flushPendingDeletes();

    // -- Account. The sign-in notifier is made on first use and kept for the whole run (a
    // reset keeps it). auth() is the signed-in user's client for every cloud call: its
    // authStateChanged signal and getIdToken(); null without cloud services.
    CloudSession* cloud() const { return _cloud.get(); }
    cloud::AuthClient* auth() const;
    RegisterNotifier& registerNotifier();
    // The scope made last and still alive: what the sign-in page, opened through its entry
    // point without arguments, works with.
    static AppScope* current();

Q_SIGNALS:
    void resetDone();

private:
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
};

}  // namespace brevola

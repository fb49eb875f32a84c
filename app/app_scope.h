#pragma once
// The one owner of the app-wide state: the root creates it and hands it to pages, which read
// and call what it holds. It holds the notifiers, the app's services and the platform
// services; a sign-out resets it. Tests build one with fakes through Options.
//
//     AppScope scope({.prefs = testPrefs, .platform = fakes});
//     auto& tasks = scope.tasks();

#include "platform_services.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>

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

class AppScope : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::shared_ptr<SharedPreferencesService> prefs;  // none: the process-wide one
        PlatformServices platform;
        // -- State notifiers: the services they call (none: this platform's defaults).
        std::shared_ptr<NotifierServices> notifierServices;
    };

    explicit AppScope(Options options, QObject* parent = nullptr);
    ~AppScope() override;

    // The scope made last that still lives: for the entry points of pages that are made
    // without one in hand (the task page of a row).
    static AppScope* current();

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

Q_SIGNALS:
    void resetDone();

private:
    static QPointer<AppScope>& latestScope();
    std::shared_ptr<SharedPreferencesService> _prefs;
    PlatformServices _platform;

    // -- State notifiers
    struct RecordNotifiers;
    struct SettingNotifiers;
    void makeNotifiers();
    std::shared_ptr<NotifierContext> _notifierContext;
    std::unique_ptr<RecordNotifiers> _records;
    std::unique_ptr<SettingNotifiers> _settings;
};

}  // namespace brevola

/*
 * Supplies the default behaviour behind the root's hooks: plain pages, calls into an attached
 * synchronisation engine, and loads and flushes run by the notifiers of the app scope. The engine
 * and the scope are optional, and a hook that lacks its own does nothing or answers false.
 */
#include "shell/shell_hooks.h"

#include "app_scope.h"
#include "shell/placeholder_page.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/events_notifier.h"
#include "view_models/notifiers/lists_items_notifier.h"
#include "view_models/notifiers/lists_notifier.h"
#include "view_models/notifiers/notes_notifier.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "view_models/notifiers/theme_notifier.h"

namespace brevola {

// The page has no parent yet, so the caller must take it over.
QWidget* ShellHooks::makeOnboardingPage() {
    return new PlaceholderPage(QStringLiteral("onboardingPage"), QStringLiteral("Welcome"));
}

QWidget* ShellHooks::makeHomePage(bool) {
    return new PlaceholderPage(QStringLiteral("homePage"), QStringLiteral("Tasks"));
}

QWidget* ShellHooks::makeRegisterPage() {
    return new PlaceholderPage(QStringLiteral("registerPage"), QStringLiteral("Login"));
}

void ShellHooks::showLocalOnlyChoice(QWidget*) {}

void ShellHooks::startSync() {
    if (_sync.start)
        _sync.start();
}

void ShellHooks::pauseSync() {
    if (_sync.pause)
        _sync.pause();
}

// False as well when no engine, or one without this function, is attached.
bool ShellHooks::syncPhaseIsLocalOnlyChoice() const {
    return _sync.localOnlyChoice && _sync.localOnlyChoice();
}

void ShellHooks::setScope(AppScope* scope) {
    _scope = scope;
}

QCoro::Task<void> ShellHooks::flushPendingDeletes() {
    // The scope is held weakly, so one already destroyed counts as none.
    QPointer<AppScope> scope = _scope;
    if (!scope)
        co_return;
    auto flushing = scope->flushPendingDeletes();
    co_await std::move(flushing);
}

QCoro::Task<void> ShellHooks::reload(ReloadTarget target) {
    QPointer<AppScope> scope = _scope;
    if (!scope)
        co_return;
    // One target is loaded per call, so the order among notifiers is up to the caller.
    QCoro::Task<void> loading;
    switch (target) {
        case ReloadTarget::categories:
            loading = scope->categories().loadCategories();
            break;
        case ReloadTarget::tasks:
            loading = scope->tasks().loadTasks();
            break;
        case ReloadTarget::steps:
            loading = scope->steps().loadSteps();
            break;
        case ReloadTarget::lists:
            loading = scope->lists().loadLists();
            break;
        case ReloadTarget::listItems:
            loading = scope->listItems().loadlistItems();
            break;
        case ReloadTarget::notes:
            loading = scope->notes().loadNotes();
            break;
        case ReloadTarget::events:
            loading = scope->events().loadEvents();
            break;
        case ReloadTarget::themes:
            loading = scope->themes().loadthemes();
            break;
    }
    // Completes when the load does, and an exception from it goes on to whoever awaits reload.
    co_await std::move(loading);
}

}  // namespace brevola

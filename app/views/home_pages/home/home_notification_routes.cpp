/*
 * Carries out what the tap handler asks for: pages are opened on the navigator behind
 * navigatorKey(), and tasks are found and changed through the tasks notifier. install() registers
 * one shared object with NotificationTaps both as navigation and as task owner. routeLaunch()
 * works the other way round: it reads the notification that started the program and feeds it to
 * the same handler as a later tap. The scope is held weakly, and methods that need it find or do
 * nothing once it is gone.
 */
#include "views/home_pages/home/home_notification_routes.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "platform_services.h"
#include "services/collaboration/collaboration_session.h"
#include "services/debug_console.h"
#include "shell/navigator.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/collaborate/collaborate_detail_page.h"
#include "views/collaborate/collaborate_note_screen.h"
#include "views/common/later_pages.h"
#include "views/home_pages/home/home.h"
#include "views/home_pages/sections.h"
#include "views/lists/lists_screen.h"

namespace brevola {
namespace {

// The page and the scope come as QPointers because this runs detached and the page may be closed
// while the details are being read.
QCoro::Task<void> routeLaunchDetails(QPointer<Home> home, QPointer<AppScope> scope, bool start) {
    if (!home || !scope || !scope->platform().notifications)
        co_return;
    // This shared pointer keeps the notification service alive across the await, even if the scope
    // goes away.
    std::shared_ptr<LocalNotifications> platform = scope->platform().notifications;
    std::optional<NotificationLaunchDetails> details;
    try {
        auto reading = platform->launchDetails();
        details = co_await std::move(reading);
    } catch (const std::exception& e) {
        // No launch details: the frame opens as after a plain start.
        debugPrint(QStringLiteral("[notifications] launch details: ") +
                   QString::fromUtf8(e.what()));
        co_return;
    }
    // The page is checked a second time, since it may have been destroyed during the await.
    if (!home || !details || !details->didLaunchApp || !details->response)
        co_return;
    const NotificationResponse response = *details->response;
    const std::optional<TaskAction> action = parseTaskAction(response.actionId, response.payload);
    // A task action is carried out by every frame built while the program runs from that
    // launch; the page of the payload is opened only by the root's own frame.
    const bool isAction = action && action->taskId;
    // With a task action `start` makes no difference. With a payload alone, a frame with `start`
    // false stops here and the root's frame goes on. With neither, both stop.
    if (!isAction && !(start && response.payload))
        co_return;
    auto handling = NotificationTaps::instance().handleTap(response);
    co_await std::move(handling);
}

}  // namespace

HomeNotificationRoutes::HomeNotificationRoutes(AppScope* scope) : _scope(scope) {}

void HomeNotificationRoutes::install(AppScope* scope) {
    auto routes = std::make_shared<HomeNotificationRoutes>(scope);
    NotificationTaps::instance().setNavigation(routes);
    NotificationTaps::instance().setTaskOwner(routes);
    NotificationTaps::instance().setCollaborationReader(collaborationReader(scope));
}

void HomeNotificationRoutes::routeLaunch(Home* home, AppScope* scope, bool start) {
    async::fireAndForget(routeLaunchDetails(home, scope, start));
}

bool HomeNotificationRoutes::hasNavigator() const {
    return _scope && navigatorKey().currentState();
}

// Takes over the page. Callers build it before anyone knows whether there is a navigator, so
// without one it is deleted here instead of leaking; they must not use it after this call.
void HomeNotificationRoutes::push(QWidget* page, RouteSettings settings) {
    if (Navigator* nav = navigatorKey().currentState())
        nav->open(page, std::move(settings));
    else
        delete page;
}

// `start` is false, so the new frame's own routeLaunch() can carry out a task action but does not
// open the payload's page again.
void HomeNotificationRoutes::openTasks(std::optional<qint64> highlightTaskId) {
    if (_scope)
        push(new Home(_scope, highlightTaskId, false));
}

// Sections are numbered as in the bottom bar: 1 is the notes, and 4 in openEvents() is the events.
void HomeNotificationRoutes::openNotes() {
    if (_scope)
        push(makeSectionScreen(1, _scope));
}

void HomeNotificationRoutes::openLists(std::optional<qint64> listID) {
    // The lists section, with the reminded list's card expanded.
    if (_scope)
        push(new ListsScreen(_scope, listID));
}

void HomeNotificationRoutes::openEvents() {
    if (_scope)
        push(makeSectionScreen(4, _scope));
}

void HomeNotificationRoutes::openSharedItems() {
    push(makeCollaboratePage());
}

// As the shared-items page opens them from its Received tab: the receiver's rights, and back
// only through the page's own leave (it asks about unsaved changes).
void HomeNotificationRoutes::openSharedNote(CollaborateModel item) {
    if (!_scope)
        return;
    auto* page = new CollaborateNoteScreen(CollaborationSession::fromScope(_scope), std::move(item),
                                           int(CollaborateTab::received));
    push(page, RouteSettings{.name = page->objectName(), .popDisabled = true});
}

void HomeNotificationRoutes::openSharedDetail(CollaborateModel item) {
    if (!_scope)
        return;
    auto* page = new CollaborateDetailPage(CollaborationSession::fromScope(_scope), std::move(item),
                                           int(CollaborateTab::received));
    push(page, RouteSettings{.name = page->objectName(), .popDisabled = true});
}

// Returns a copy, so the caller can alter the task without touching the notifier's state; the
// change has to come back through updateTask() or updateInMemory(). An unknown id gives nullopt.
std::optional<TaskModel> HomeNotificationRoutes::taskById(qint64 id) const {
    if (!_scope)
        return std::nullopt;
    for (const TaskModel& task : _scope->tasks().state()) {
        if (task.id == id)
            return task;
    }
    return std::nullopt;
}

// The task is taken by value, so it lives in the coroutine and not with the caller. The scope is
// not used again after the await, so one check at the start is enough.
QCoro::Task<void> HomeNotificationRoutes::updateTask(TaskModel task) {
    if (!_scope)
        co_return;
    auto updating = _scope->tasks().updateTask(std::move(task));
    co_await std::move(updating);
}

void HomeNotificationRoutes::updateInMemory(TaskModel task) {
    if (_scope)
        _scope->tasks().updateInMemory(std::move(task));
}

// Finishes only when the notifier's deletion has finished, so whoever awaits it knows that the
// work is over.
QCoro::Task<void> HomeNotificationRoutes::deleteTaskNow(TaskModel task) {
    if (!_scope)
        co_return;
    auto deleting = _scope->tasks().deleteTask(std::move(task), TasksNotifier::Deletion::immediate);
    co_await std::move(deleting);
}

}  // namespace brevola

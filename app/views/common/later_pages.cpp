/*
 * Creates a new screen object at each call and returns it as a plain QWidget, so callers need not
 * include the concrete page classes.
 */
#include "views/common/later_pages.h"

#include "app_scope.h"

#include "generated/current_texts.h"
#include "services/collaboration/collaboration_session.h"
#include "views/categories/category_page.h"
#include "views/collaborate/collaborate_page.h"
#include "views/common/later_page.h"
#include "views/list_screen/list_screen.h"
#include "views/locked/locked_notes.h"
#include "views/settings/settings_page.h"
#include "views/task_screen/full_screen_task/full_screen_task.h"

namespace brevola {

QWidget* makeSettingsPage() {
    // The current scope is read at the time of the call, so it must be set up before the page is
    // made.
    return new SettingsPage(AppScope::current());
}

QWidget* makeLockedNotes() {
    return new LockedNotes();
}

QWidget* makeCollaboratePage() {
    // One reading of the scope serves both the session and the page, so the two belong together.
    AppScope* scope = AppScope::current();
    return new CollaboratePage(CollaborationSession::fromScope(scope), scope);
}

QWidget* makeCategoryPage(const CategoriesModel& category) {
    return new CategoryPage(category);
}

QWidget* makeFullScreenTask(const TaskModel& task) {
    return new FullScreenTask(nullptr, task);
}

QWidget* makeListScreen(const ListModel& list) {
    return new ListScreen(nullptr, list);
}

}  // namespace brevola

#include "views/common/later_pages.h"

#include "app_scope.h"

#include "generated/current_texts.h"
#include "views/categories/category_page.h"
#include "views/common/later_page.h"
#include "views/settings/settings_page.h"
#include "views/task_screen/full_screen_task/full_screen_task.h"

namespace brevola {

QWidget* makeSettingsPage() {
    return new SettingsPage(AppScope::current());
}

QWidget* makeLockedNotes() {
    return new LaterPage(QStringLiteral("lockedNotes"),
                         [] { return currentTexts().lockedNotes(); });
}

QWidget* makeCollaboratePage() {
    return new LaterPage(QStringLiteral("collaboratePage"),
                         [] { return currentTexts().collaborate(); });
}

QWidget* makeCategoryPage(const CategoriesModel& category) {
    return new CategoryPage(category);
}

QWidget* makeFullScreenTask(const TaskModel& task) {
    return new FullScreenTask(nullptr, task);
}

QWidget* makeListScreen(const ListModel& list) {
    return new LaterPage(QStringLiteral("listScreen"), [title = list.title] { return title; });
}

}  // namespace brevola

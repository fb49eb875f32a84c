#include "views/common/later_pages.h"

#include "generated/current_texts.h"
#include "views/common/later_page.h"

namespace brevola {

QWidget* makeSettingsPage() {
    return new LaterPage(QStringLiteral("settingsPage"), [] { return currentTexts().settings(); });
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
    const QString name = category.name;
    return new LaterPage(QStringLiteral("categoryPage"), [name] { return name; });
}

QWidget* makeFullScreenTask(const TaskModel& task) {
    const QString title = task.title;
    return new LaterPage(QStringLiteral("fullScreenTask"), [title] { return title; });
}

}  // namespace brevola

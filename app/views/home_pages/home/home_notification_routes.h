#pragma once
// Where a reminder's tap leads while the screens run: the pages are pushed on the one
// navigator above what is shown (a task's home frame with its row open, the notes, lists or
// events section, the shared items or the one shared item of the tap, read with the signed-in
// user's session), and the task actions go through the tasks notifier.
// The home frame that the root builds routes the notification that started the program.

#include "services/notification_taps.h"
#include "shell/route.h"

#include <QPointer>

class QWidget;

namespace brevola {

class AppScope;
class Home;

class HomeNotificationRoutes : public NotificationNavigation, public NotificationTaskOwner {
public:
    explicit HomeNotificationRoutes(AppScope* scope);

    // Installs the routes on the process-wide tap handler.
    static void install(AppScope* scope);
    // Routes the launch details: a task action in every home frame, the payload's page only
    // in the one the root built (`start`).
    static void routeLaunch(Home* home, AppScope* scope, bool start);

    bool hasNavigator() const override;
    void openTasks(std::optional<qint64> highlightTaskId) override;
    void openNotes() override;
    void openLists(std::optional<qint64> expandedListId) override;
    void openEvents() override;
    void openSharedItems() override;
    void openSharedNote(CollaborateModel item) override;
    void openSharedDetail(CollaborateModel item) override;

    std::optional<TaskModel> taskById(qint64 id) const override;
    QCoro::Task<void> updateTask(TaskModel task) override;
    void updateInMemory(TaskModel task) override;
    QCoro::Task<void> deleteTaskNow(TaskModel task) override;

private:
    void push(QWidget* page, RouteSettings settings = {});

    QPointer<AppScope> _scope;
};

}  // namespace brevola

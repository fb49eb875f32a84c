#pragma once
// What a tap on a reminder does: a task action (complete or delete) when the tap carries one,
// else the section of the record, or a shared item. The home frame routes the launch details
// of a notification that started the program through the same operations. Tap handling never
// throws: an unreadable payload leads to the shared-items page, and a completion or deletion
// falls back to the database when the UI path fails.

#include "models/collaborate_model.h"
#include "models/task_model.h"
#include "platform/services/notifications.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace brevola {

class NotificationsService;
class ReviewService;

struct TaskAction {
    bool complete = false;
    bool remove = false;
    std::optional<qint64> taskId;
    friend bool operator==(const TaskAction&, const TaskAction&) = default;
};

// "complete_task" / "delete_task" take the id from the payload's "taskID"; "c" or "d" and
// the id; anything else is no action.
std::optional<TaskAction> parseTaskAction(const std::optional<QString>& actionId,
                                          const std::optional<QString>& payload);

// The pages a tap opens, registered by the UI (the one navigator). Nothing is pushed while
// none is registered or it has no state.
class NotificationNavigation {
public:
    virtual ~NotificationNavigation() = default;
    virtual bool hasNavigator() const = 0;
    virtual void openTasks(std::optional<qint64> highlightTaskId) = 0;  // Home
    virtual void openNotes() = 0;                                       // NotesScreen
    virtual void openLists(std::optional<qint64> expandedListId) = 0;   // ListsScreen
    virtual void openEvents() = 0;                                      // EventsScreen
    virtual void openSharedItems() = 0;                                 // CollaboratePage
    virtual void openSharedNote(CollaborateModel item) = 0;    // CollaborateNoteScreen, tab 0
    virtual void openSharedDetail(CollaborateModel item) = 0;  // CollaborateDetailPage, tab 0
};

// What the tasks notifier offers the task actions while the UI runs.
class NotificationTaskOwner {
public:
    virtual ~NotificationTaskOwner() = default;
    virtual std::optional<TaskModel> taskById(qint64 id) const = 0;
    virtual QCoro::Task<void> updateTask(TaskModel task) = 0;
    virtual void updateInMemory(TaskModel task) = 0;
    // Deletes at once, without the undo window.
    virtual QCoro::Task<void> deleteTaskNow(TaskModel task) = 0;
};

class NotificationTaps : public std::enable_shared_from_this<NotificationTaps> {
public:
    struct Options {
        std::function<std::shared_ptr<ReviewService>()> review{};  // none: the process-wide one
        // A document of "collaborations" by id; none when there is no such document.
        std::function<QCoro::Task<std::optional<QVariantMap>>(QString)> readCollaboration{};
    };

    explicit NotificationTaps(Options options);

    static NotificationTaps& instance();
    static std::shared_ptr<NotificationTaps> setInstance(std::shared_ptr<NotificationTaps> taps);

    // Installs the handler on the notification service (its taps while the program runs).
    void attachTo(NotificationsService& service);
    void setNavigation(std::shared_ptr<NotificationNavigation> navigation) {
        _navigation = std::move(navigation);
    }
    void setTaskOwner(std::shared_ptr<NotificationTaskOwner> owner) { _owner = std::move(owner); }
    void setCollaborationReader(
        std::function<QCoro::Task<std::optional<QVariantMap>>(QString)> reader) {
        _options.readCollaboration = std::move(reader);
    }

    // The tap handler: starts handleTap and returns.
    void onTap(const NotificationResponse& response);
    QCoro::Task<void> handleTap(NotificationResponse response);
    // The notification that started the program, routed like a tap (the home frame calls it).
    QCoro::Task<void> routeLaunchDetails(std::shared_ptr<LocalNotifications> platform);

    QCoro::Task<void> openCollaborateFromPayload(std::optional<QString> payload);
    QCoro::Task<void> completeTaskFromNotification(qint64 taskId);
    QCoro::Task<void> deleteTaskFromNotification(qint64 taskId);

    // The database paths, used when no UI holds the task.
    static QCoro::Task<void> markTaskDoneToday(TaskModel task);
    static QCoro::Task<std::optional<TaskModel>> loadTask(qint64 id);
    static QCoro::Task<void> deleteTaskRows(qint64 id);

private:
    bool uiRuns() const;
    std::shared_ptr<ReviewService> review() const;
    QCoro::Task<void> routePayload(QString payload);
    QCoro::Task<void> completeFromDatabase(qint64 taskId);

    Options _options;
    std::shared_ptr<NotificationNavigation> _navigation;
    std::shared_ptr<NotificationTaskOwner> _owner;
};

}  // namespace brevola

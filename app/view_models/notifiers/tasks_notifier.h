#pragma once
// The app-wide list of tasks and every write the screens make to tasks. Besides keeping the
// list it shows today's done flag of repeating tasks from their per-day rows, resets a stored
// done flag of a repeating task, re-arms repeat reminders on every load, exports tasks to the
// device calendar, and deletes tasks (immediately, or through the five-second undo window)
// with their steps, per-day rows, calendar event, reminder and preferences. It is the owner
// of the tasks that a reminder's "complete" or "delete" action changes while the UI runs.

#include "models/task_model.h"
#include "services/notification_taps.h"
#include "view_models/notifiers/record_list_notifier.h"

#include <QSet>

namespace brevola {

class TasksNotifier : public RecordListNotifier<TaskModel>, public NotificationTaskOwner {
    Q_OBJECT
public:
    enum class Deletion { immediate, withUndo };

    explicit TasksNotifier(std::shared_ptr<NotifierContext> context, QObject* parent = nullptr);
    // Commits the deletions still inside their undo window.
    ~TasksNotifier() override;

    // Single flight: a request during a load makes exactly one more load follow it.
    QCoro::Task<void> loadTasks();
    // Stores the task and appends it (with its new row id) to the state; gives the row id,
    // which the caller keeps in its record.
    QCoro::Task<qint64> addTask(TaskModel task);
    // Replaces the task in the state and writes it; a task not in the state is not written.
    // Either way the calendar export starts.
    QCoro::Task<void> updateTask(TaskModel task) override;
    // As updateTask, but written even when not in the state, and not exported.
    QCoro::Task<void> updateState(TaskModel task);
    // Start updateState without waiting (a failure goes to the error hooks).
    void completeTask(TaskModel task);
    void addToFavorite(TaskModel task);  // favourite 0 <-> 1
    // Replaces the task in the state; writes nothing.
    void updateInMemory(TaskModel task) override;
    // field: allTasksOrder, favoriteOrder, completedOrder, calendarOrder or categoryOrder;
    // the tasks get 0 .. n-1 in list order, written in one transaction.
    QCoro::Task<void> reorderTasks(QList<TaskModel> tasks, QString field);
    // Immediate: completes when the rows are deleted. withUndo: the undo window; completes
    // once the prompt is shown. A task without a row id is not deleted.
    QCoro::Task<void> deleteTask(TaskModel task, Deletion deletion = Deletion::immediate);
    // After the delete confirmation: clears the image path and deletes the file.
    QCoro::Task<void> deleteImage(TaskModel task);
    QCoro::Task<void> flushPendingDeletes();

    // The task actions of a reminder: the task of a row id in the state, and deleting at once
    // (no undo window: the user already chose in the notification).
    std::optional<TaskModel> taskById(qint64 id) const override;
    QCoro::Task<void> deleteTaskNow(TaskModel task) override;

private:
    QCoro::Task<void> loadOnce() override;
    QCoro::Task<void> _hardDelete(TaskModel task);
    QCoro::Task<void> _syncRepeatingTaskStates();
    QCoro::Task<void> _syncTaskToCalendar(TaskModel task);

    PendingDeletes<TaskModel> _pending;
    // Tasks whose hard delete has started and not yet ended: kept out of overlapping loads.
    QSet<qint64> _deleting;
};

}  // namespace brevola

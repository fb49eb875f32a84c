#pragma once
// The app-wide list of the steps of all tasks (screens filter it by taskID) and every write
// the screens make to steps. Deletions go through the five-second undo window.

#include "models/task_model.h"
#include "models/task_step_model.h"
#include "view_models/notifiers/record_list_notifier.h"

namespace brevola {

class StepsNotifier : public RecordListNotifier<TaskStepModel> {
    Q_OBJECT
public:
    explicit StepsNotifier(std::shared_ptr<NotifierContext> context, QObject* parent = nullptr);
    ~StepsNotifier() override;  // commits the pending deletions

    QCoro::Task<void> loadSteps();
    // Stores the step under the task (which must have a row id) and appends a copy with the
    // new row id and the task's id; the caller's record is not changed.
    QCoro::Task<void> createStep(TaskStepModel step, TaskModel task);
    // Replaces the step and writes its text; nothing when it is not in the state.
    QCoro::Task<void> updateStep(TaskStepModel step);
    QCoro::Task<void> completeTaskStep(TaskStepModel step);  // inverts the done flag
    // Replaces the step and writes its done flag; nothing when it is not in the state. A
    // failing write is printed, the step goes back and the failure reaches the caller.
    QCoro::Task<void> updateState(TaskStepModel step);
    // The steps of one task get 0 .. n-1 in list order, written in one transaction.
    QCoro::Task<void> reorderSteps(QList<TaskStepModel> steps, qint64 taskId);
    void deleteTaskStep(TaskStepModel step);
    QCoro::Task<void> flushPendingDeletes();

private:
    QCoro::Task<void> loadOnce() override;
    QCoro::Task<void> _hardDelete(TaskStepModel step);

    PendingDeletes<TaskStepModel> _pending;
};

}  // namespace brevola

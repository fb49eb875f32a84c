/*
 * Keeps the in-memory list of steps and the step database in agreement. Edits go through the base
 * class's replaceThenWrite and replaceAllThenWrite, which take the new records and a closure that
 * stores them, while a new step is stored first because its row id comes from the insert.
 * Deletions wait in _pending, and _hardDelete carries them out later.
 */
#include "view_models/notifiers/steps_notifier.h"

#include "services/crash_reporter.h"
#include "services/database/step_database.h"
#include "services/debug_console.h"

#include <stdexcept>

namespace brevola {

StepsNotifier::StepsNotifier(std::shared_ptr<NotifierContext> context, QObject* parent)
    : RecordListNotifier<TaskStepModel>(std::move(context), parent), _pending(this) {}

// Deletions still in their undo window are committed here, not dropped with the notifier.
StepsNotifier::~StepsNotifier() {
    _pending.commitAllDetached();
}

QCoro::Task<void> StepsNotifier::loadSteps() {
    return load();
}

QCoro::Task<void> StepsNotifier::loadOnce() {
    QPointer<StepsNotifier> self = this;
    const quint64 mark = editMark();
    auto reading = StepDatabase::getSteps();
    QList<TaskStepModel> rows = co_await std::move(reading);
    // The database still holds steps whose deletion is pending, so they are taken out of the rows;
    // otherwise a load would bring them back on screen.
    if (self)
        applyLoaded(withoutPending(std::move(rows), _pending), mark);
}

QCoro::Task<void> StepsNotifier::createStep(TaskStepModel step, TaskModel task) {
    // Checked before the insert, so no step is stored without a task to belong to.
    if (!task.id)
        throw std::invalid_argument("createStep: the task has no row id");
    QPointer<StepsNotifier> self = this;
    auto inserting = StepDatabase::createStep(step, *task.id);
    const qint64 id = co_await std::move(inserting);
    if (self)
        append(step.copyWith({.id = id, .taskID = *task.id}));
}

QCoro::Task<void> StepsNotifier::updateStep(TaskStepModel step) {
    auto write = [step] {
        return ignoreResult(StepDatabase::update(step.id.value_or(0), step.text));
    };
    auto updating = replaceThenWrite(step, write);
    co_await std::move(updating);
}

QCoro::Task<void> StepsNotifier::completeTaskStep(TaskStepModel step) {
    // Builds on the caller's copy: a step passed with isdone true is stored as "false".
    auto updating = updateState(step.copyWith({.isdone = !step.isdone}));
    co_await std::move(updating);
}

QCoro::Task<void> StepsNotifier::updateState(TaskStepModel step) {
    auto write = [step] {
        return StepDatabase::done(step.id.value_or(0),
                                  step.isdone ? QStringLiteral("true") : QStringLiteral("false"));
    };
    try {
        auto updating = replaceThenWrite(step, write);
        co_await std::move(updating);
    } catch (...) {
        // The console line stays; the caller now also learns that the flag was not stored.
        debugPrint(CrashReporter::describe(std::current_exception()));
        throw;
    }
}

QCoro::Task<void> StepsNotifier::reorderSteps(QList<TaskStepModel> steps, qint64 taskId) {
    // Numbered before the closure copies the list, so memory and database get the same order.
    for (qsizetype i = 0; i < steps.size(); ++i) steps[i].stepsOrder = i;
    auto write = [steps, taskId] {
        return StepDatabase::reorder(steps, taskId);
    };
    auto reordering = replaceAllThenWrite(steps, write);
    co_await std::move(reordering);
}

void StepsNotifier::deleteTaskStep(TaskStepModel step) {
    auto hardDelete = [this](TaskStepModel s) {
        return _hardDelete(std::move(s));
    };
    softDelete(_pending, step, currentTexts().stepDeleted(), step.text, hardDelete);
}

QCoro::Task<void> StepsNotifier::_hardDelete(TaskStepModel step) {
    // Leaves the list before the database is asked, so the step does not stay visible during the
    // wait.
    removeFromState(*step.id);
    auto deleting = StepDatabase::deleteItem(*step.id);  // prints its own failure
    co_await std::move(deleting);
}

QCoro::Task<void> StepsNotifier::flushPendingDeletes() {
    return _pending.flushAll();
}

}  // namespace brevola

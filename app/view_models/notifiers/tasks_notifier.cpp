/*
 * Keeps the in-memory task list, the task database and the services around it (calendar,
 * reminders, images) in step. Loading filters out tasks being deleted, works out today's done flag
 * of repeating tasks from their per-day rows, and then rearms the reminders from the finished
 * state. Edits change the list and the database together, with calendar work started afterwards on
 * its own. Deletions pass through _pending or go straight to _hardDelete, which also clears what
 * hangs on the task. Coroutines that need services after a wait hold the shared context, since the
 * notifier may be gone by then.
 */
#include "view_models/notifiers/tasks_notifier.h"

#include "base/async/fire_and_forget.h"
#include "services/database/task_database.h"
#include "services/database/task_stats_database.h"
#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "view_models/notifiers/await_all.h"
#include "view_models/notifiers/preference_write.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace brevola {

namespace {
// The done flags are texts, not booleans, so comparisons and writes go through these two values.
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// Turns a field name into a pointer to the matching member, so one loop in reorderTasks serves
// five orders. Note that "allTasksOrder" maps to the member called order. An unknown name throws.
qint64 TaskModel::*orderMember(const QString& field) {
    if (field == QLatin1String("allTasksOrder"))
        return &TaskModel::order;
    if (field == QLatin1String("favoriteOrder"))
        return &TaskModel::favoriteOrder;
    if (field == QLatin1String("completedOrder"))
        return &TaskModel::completedOrder;
    if (field == QLatin1String("calendarOrder"))
        return &TaskModel::calendarOrder;
    if (field == QLatin1String("categoryOrder"))
        return &TaskModel::categoryOrder;
    throw std::invalid_argument("not an order field of tasks: " + field.toStdString());
}

// Compares calendar fields, not elapsed time: 23:59 and 00:01 the next morning are two minutes
// apart but different days.
bool sameDay(const DateTime& a, const DateTime& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}
}  // namespace

TasksNotifier::TasksNotifier(std::shared_ptr<NotifierContext> context, QObject* parent)
    : RecordListNotifier<TaskModel>(std::move(context), parent), _pending(this) {}

// Tasks still in their undo window are committed here, so closing early does not cancel their
// deletion.
TasksNotifier::~TasksNotifier() {
    _pending.commitAllDetached();
}

QCoro::Task<void> TasksNotifier::loadTasks() {
    return load();
}

// The order matters: the rows enter the state, the repeating tasks get today's flag, and only then
// are reminders rearmed, because skipToday reads that flag.
QCoro::Task<void> TasksNotifier::loadOnce() {
    QPointer<TasksNotifier> self = this;
    std::shared_ptr<NotifierContext> ctx = context();
    // Taken before the read starts and handed to applyLoaded with the rows; when that returns
    // false, the rest of the load is skipped.
    const quint64 mark = editMark();
    auto reading = TaskDatabase::getTasks();
    const QList<TaskModel> rows = co_await std::move(reading);
    if (!self)
        co_return;
    if (_pending.isEmpty() && _deleting.isEmpty()) {
        // Nothing to leave out: the rows as read, shared rather than copied.
        if (!applyLoaded(rows, mark))
            co_return;
    } else {
        QList<TaskModel> kept;
        kept.reserve(rows.size());
        for (const TaskModel& t : rows) {
            // Two sets are needed: _pending holds tasks that can still be undone, _deleting those
            // whose database deletion is running. A row without an id can be in neither and is
            // kept.
            if (!t.id || (!_pending.contains(*t.id) && !_deleting.contains(*t.id)))
                kept.append(t);
        }
        if (!applyLoaded(std::move(kept), mark))
            co_return;
    }
    // A repeating task keeps its done state in its per-day rows; its own flag stays "false".
    for (const TaskModel& t : rows) {
        // Works on the local rows and the database alone, so this loop needs no check for a living
        // notifier between its waits.
        if (t.id && t.isdone == kTrue && t.isRepeating()) {
            auto resetting = TaskDatabase::isDone(*t.id, kFalse);
            co_await std::move(resetting);
        }
    }
    if (!self)
        co_return;
    auto syncing = _syncRepeatingTaskStates();
    co_await std::move(syncing);
    if (!self)
        co_return;
    auto skipToday = [](const TaskModel& t) {
        return t.isdone == kTrue;
    };
    // A task already done today is skipped through the predicate, which sees the flags just
    // synchronised.
    auto rearming = ctx->services->rearmAll(state(), skipToday);
    co_await std::move(rearming);
}

// Collects the repeating tasks, reads the per-day rows once, and writes the resulting flags into
// whatever the state holds after the read.
QCoro::Task<void> TasksNotifier::_syncRepeatingTaskStates() {
    QPointer<TasksNotifier> self = this;
    const DateTime now = DateTime::now();
    const QList<TaskModel> tasks = state();
    QHash<qint64, QString> today;
    for (const TaskModel& t : tasks) {
        // Starting from "false" makes a task without a row for today count as not done, so
        // yesterday's "true" does not carry over.
        if (t.id && t.isRepeating())
            today.insert(*t.id, kFalse);
    }
    if (today.isEmpty())
        co_return;
    // One read of the rows that may stand for today, not one per task: the first row of a
    // task whose day is today gives its flag, no such row gives "false".
    auto reading = TaskStatsDatabase::getStatsAround(now);
    const QList<TaskStatsModel> stats = co_await std::move(reading);
    if (!self)
        co_return;
    QSet<qint64> found;
    for (const TaskStatsModel& s : stats) {
        // Skips rows of other tasks, of other days, and further rows of a task already answered.
        // If a task has two rows for today, "true" then "false", the flag stays "true".
        if (!today.contains(s.taskId) || found.contains(s.taskId) || !sameDay(s.date, now))
            continue;
        today[s.taskId] = s.isdoneToday;
        found.insert(s.taskId);
    }
    if (today.isEmpty())
        co_return;
    // Only a changed flag replaces the state: an unchanged load rebuilds nothing, and the
    // list is not even copied (a copy that is written to copies every record).
    auto flagFor = [&today](const TaskModel& t) -> const QString* {
        if (!t.id || !t.isRepeating())
            return nullptr;
        // The returned pointer refers into the hash, so today must not be changed while the flags
        // are being applied.
        const auto it = today.constFind(*t.id);
        return it != today.constEnd() && t.isdone != *it ? &*it : nullptr;
    };
    // Read again after the wait, since tasks may have been added, edited or removed meanwhile.
    const QList<TaskModel> current = state();
    const auto firstChanged =
        std::find_if(current.cbegin(), current.cend(),
                     [&](const TaskModel& t) { return flagFor(t) != nullptr; });
    if (firstChanged == current.cend())
        co_return;
    QList<TaskModel> mapped = current;
    // Starts at the first difference: if tasks 0 to 2 are unchanged and task 3 differs, the first
    // three are not tested again. Writing through begin() is what detaches the copied list.
    for (auto t = mapped.begin() + (firstChanged - current.cbegin()); t != mapped.end(); ++t) {
        if (const QString* flag = flagFor(*t))
            *t = t->copyWith({.isdone = *flag});
    }
    setState(std::move(mapped));
}

// The row id is returned even when the notifier went away during the insert; only the list and the
// calendar are then left alone.
QCoro::Task<qint64> TasksNotifier::addTask(TaskModel task) {
    QPointer<TasksNotifier> self = this;
    std::shared_ptr<NotifierContext> ctx = context();
    auto inserting = TaskDatabase::createTask(task);
    const qint64 id = co_await std::move(inserting);
    task.id = id;
    if (self) {
        append(task);
        async::fireAndForget(_syncTaskToCalendar(task));
    }
    ctx->services->logFirstItemCreated(QStringLiteral("task"));
    co_return id;
}

QCoro::Task<void> TasksNotifier::updateTask(TaskModel task) {
    QPointer<TasksNotifier> self = this;
    auto write = [task] {
        return ignoreResult(TaskDatabase::update(task));
    };
    // A failing write leaves by exception here, so the calendar is not given a change that was not
    // stored.
    auto updating = replaceThenWrite(task, write);
    co_await std::move(updating);
    if (self)
        async::fireAndForget(_syncTaskToCalendar(task));
}

QCoro::Task<void> TasksNotifier::updateState(TaskModel task) {
    auto write = [task] {
        return ignoreResult(TaskDatabase::update(task));
    };
    auto updating = replaceThenWrite(task, write);
    const bool inState = co_await std::move(updating);
    // A task that is not in the list is written all the same, unlike in updateTask, which ignores
    // this answer.
    if (!inState) {
        auto writing = TaskDatabase::update(task);
        co_await std::move(writing);
    }
}

void TasksNotifier::completeTask(TaskModel task) {
    async::fireAndForget(updateState(std::move(task)));
}

void TasksNotifier::addToFavorite(TaskModel task) {
    // Any value other than 0 counts as favourite and becomes 0.
    async::fireAndForget(updateState(task.copyWith({.favorite = task.favorite == 0 ? 1 : 0})));
}

// Changes the list alone; nothing is written, so the next load can show the stored record again.
void TasksNotifier::updateInMemory(TaskModel task) {
    replaceInState(task);
}

std::optional<TaskModel> TasksNotifier::taskById(qint64 id) const {
    return findById(state(), id);
}

QCoro::Task<void> TasksNotifier::deleteTaskNow(TaskModel task) {
    return deleteTask(std::move(task), Deletion::immediate);
}

// Sends the task to the calendar and stores the event id that comes back. It writes directly
// instead of calling updateTask, which would start another calendar synchronisation.
QCoro::Task<void> TasksNotifier::_syncTaskToCalendar(TaskModel task) {
    QPointer<TasksNotifier> self = this;
    std::shared_ptr<NotifierContext> ctx = context();
    auto asking = ctx->services->upsertTaskEvent(task);
    const std::optional<QString> eventId = co_await std::move(asking);
    // An id equal to the one already on the task needs no write.
    if (!self || !eventId || eventId == task.calendarEventId)
        co_return;
    // The state's record, not the argument: it may have changed meanwhile.
    const std::optional<TaskModel> current = findById(state(), task.id);
    // The task may have been deleted during the calendar call; it must not be written again then.
    if (!current)
        co_return;
    const TaskModel updated = current->copyWith({.calendarEventId = eventId});
    auto write = [updated] {
        return ignoreResult(TaskDatabase::update(updated));
    };
    auto updating = replaceThenWrite(updated, write);
    co_await std::move(updating);
}

QCoro::Task<void> TasksNotifier::reorderTasks(QList<TaskModel> tasks, QString field) {
    // Looked up first, so an unknown field fails before the list or the database is touched.
    qint64 TaskModel::*member = orderMember(field);
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        TaskModel t = tasks.at(i);
        // The position becomes the order: three tasks get 0, 1 and 2 in the chosen field, and
        // their other orders stay.
        t.*member = i;
        tasks[i] = t;
    }
    auto write = [tasks, field] {
        return TaskDatabase::reorder(tasks, field);
    };
    auto reordering = replaceAllThenWrite(tasks, write);
    co_await std::move(reordering);
}

QCoro::Task<void> TasksNotifier::deleteTask(TaskModel task, Deletion deletion) {
    if (!task.id)
        co_return;  // nothing stored, and nothing in the state to tell it by
    if (deletion == Deletion::immediate) {
        auto deleting = _hardDelete(task);
        co_await std::move(deleting);
        co_return;
    }
    auto hardDelete = [this](TaskModel t) {
        return _hardDelete(std::move(t));
    };
    // Returns with the deletion only scheduled; awaiting this task does not mean that the row is
    // gone, as it does for an immediate deletion.
    softDelete(_pending, task, currentTexts().taskDeleted(), task.title, hardDelete);
}

// Deletes the rows first and the calendar event, reminder and preferences only after that
// succeeded, so a failed deletion leaves a task that still has them.
QCoro::Task<void> TasksNotifier::_hardDelete(TaskModel task) {
    QPointer<TasksNotifier> self = this;
    std::shared_ptr<NotifierContext> ctx = context();
    const qint64 id = *task.id;
    removeFromState(id);
    // Marks the id while its rows still exist, so that a load finishing during the deletion leaves
    // the task out.
    _deleting.insert(id);
    try {
        auto deleting = TaskDatabase::deleteWithChildren(id);
        co_await std::move(deleting);
    } catch (...) {
        if (self)
            _deleting.remove(id);
        throw;  // the rows stay; the next load shows the task again
    }
    if (self)
        _deleting.remove(id);
    async::fireAndForget(ctx->services->deleteCalendarEvent(task.calendarEventId));
    // Reminders and their preference entries are found by firestoreID, not by the row id used for
    // the database.
    const QString key = task.firestoreID;
    auto forgetting = ctx->services->forgetRepeatReminder(key);
    co_await std::move(forgetting);
    auto cancelling = ctx->services->cancelReminder(key);
    const bool hadReminder = co_await std::move(cancelling);
    if (!hadReminder)
        co_return;
    // The formatting flags older versions kept beside the reminder, never a key of our own.
    std::vector<QCoro::Task<void>> running;
    for (const QString& flag : {prefkeys::taskUnderline(key), prefkeys::taskBold(key),
                                prefkeys::taskAlign(key), prefkeys::taskImage(key)}) {
        // A flag key that is also one of the program's own keys is left alone, so deleting a task
        // cannot remove a setting.
        if (!prefkeys::isProgramKey(flag) && ctx->prefs->containsKey(flag))
            running.push_back(ignoreResult(ctx->prefs->remove(flag)));
    }
    // The removals are already collected as tasks and are awaited together here.
    auto all = awaitAll(std::move(running));
    co_await std::move(all);
}

QCoro::Task<void> TasksNotifier::deleteImage(TaskModel task) {
    QPointer<TasksNotifier> self = this;
    std::shared_ptr<NotifierContext> ctx = context();
    auto asking = ctx->services->confirmDelete();
    const bool yes = co_await std::move(asking);
    if (!yes || !self)
        co_return;
    const QString oldPath = task.imagePath.value_or(QString());
    // The record loses its path through an update that is not awaited; only the removal of the
    // file is. The path is set to an empty text, not to none.
    async::fireAndForget(updateTask(task.copyWith({.imagePath = QString()})));
    auto removing = ctx->services->deleteImage(oldPath);
    co_await std::move(removing);
}

QCoro::Task<void> TasksNotifier::flushPendingDeletes() {
    return _pending.flushAll();
}

}  // namespace brevola

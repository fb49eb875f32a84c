/*
 * Holds what each task row shows and carries its taps on to the app-wide lists and the database. A
 * tap changes the local state and emits rowChanged at once; the report follows after kReportDelay,
 * looks the task up again by id and writes it. A repeating task takes its done value and its
 * ticked steps from the stats row of the shown day, which is read in the background when the row
 * is first asked for. The coroutines share the hash of states with the painting code, so after
 * each wait they check that this object and the row still exist and look the state up anew.
 */
#include "views/task_list/task_row_states.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/scheduler.h"
#include "services/database/task_stats_database.h"
#include "services/repeat_reminders.h"
#include "services/review_service.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "widgets/scheduled_animation.h"

#include <algorithm>

namespace brevola {
namespace {

bool sameDay(const DateTime& a, const DateTime& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// Done flags are stored as text, and the code here compares them with exactly "true".
QString doneText(bool done) {
    return done ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

TaskRowStates::TaskRowStates(AppScope* scope, QObject* parent) : QObject(parent), _scope(scope) {}

TaskRowStates::~TaskRowStates() = default;

// Without a chosen day this follows the clock. A row copies the value into shownDay when its state
// is made and works with that copy.
DateTime TaskRowStates::dayForRows() const {
    return _day ? *_day : DateTime::now();
}

void TaskRowStates::setDay(std::optional<DateTime> day) {
    _day = day;
    // Every row takes its done value and its day row again, for the new day.
    _rows.clear();
}

// Never creates a state. The pointer leads into the hash, so it must not be kept across an
// insertion or setDay().
const TaskRowState* TaskRowStates::find(qint64 id) const {
    auto it = _rows.constFind(id);
    return it == _rows.constEnd() ? nullptr : &*it;
}

// Returns the row's state and makes it on first use. The reference leads into the hash and must
// not be kept across another insertion. Tasks without an id share the key -1.
TaskRowState& TaskRowStates::stateFor(const TaskModel& task) {
    const qint64 id = task.id.value_or(-1);
    auto it = _rows.find(id);
    if (it == _rows.end()) {
        TaskRowState state;
        // Two done values: done is what the row paints and flips with the tap, rowDone is what has
        // been reported and flips with the report.
        state.done = state.rowDone = task.isdone == QLatin1String("true");
        state.inputIsdone = task.isdone;
        state.shownDay = dayForRows();
        state.expanded = _highlighted && *_highlighted == id;
        it = _rows.insert(id, state);
        // Asked while a row is painted: the read starts on the next turn of the loop, so that
        // what it changes (the tasks, when its answer is in at once) never changes the list
        // under the paint.
        if (task.isRepeating() && task.id)
            QMetaObject::invokeMethod(
                this, [this, id] { async::fireAndForget(loadDayRow(id)); }, Qt::QueuedConnection);
    } else if (it->inputIsdone != task.isdone) {
        // Just a changed incoming value replaces the row's own. Between a tap and its report the
        // task still carries the old value, equal to inputIsdone, so a repaint in that time does
        // not undo the tick.
        it->done = it->rowDone = task.isdone == QLatin1String("true");
        it->inputIsdone = task.isdone;
    }
    return *it;
}

// Reads the task from the app-wide list as it is now. The reports use it instead of the record
// from the tap, which may be out of date by the time they run.
std::optional<TaskModel> TaskRowStates::currentTask(qint64 id) const {
    const QList<TaskModel> tasks = _scope->tasks().state();
    auto it =
        std::find_if(tasks.cbegin(), tasks.cend(), [id](const TaskModel& t) { return t.id == id; });
    return it == tasks.cend() ? std::nullopt : std::optional<TaskModel>(*it);
}

QCoro::Task<void> TaskRowStates::loadDayRow(qint64 id) {
    // This object may be destroyed while the coroutine waits; the guarded pointer turns null then,
    // and no member may be touched before it is checked.
    QPointer<TaskRowStates> self = this;
    std::optional<TaskModel> task = currentTask(id);
    if (!task || !_rows.contains(id))
        co_return;
    const DateTime day = _rows.value(id).shownDay;
    auto reading = TaskStatsDatabase::getTaskStats(*task);
    const QList<TaskStatsModel> stats = co_await std::move(reading);
    if (!self || !_rows.contains(id))
        co_return;
    std::optional<TaskStatsModel> found;
    for (const TaskStatsModel& s : stats) {
        if (sameDay(s.date, day)) {
            found = s;
            break;
        }
    }
    // Taken after the wait, as a reference from before it could have been moved by an insertion
    // into the hash.
    TaskRowState& state = _rows[id];
    state.dayRow = found;
    state.dayRowLoaded = true;
    task = currentTask(id);
    if (!task)
        co_return;
    if (task->isRepeating()) {
        // The shared list is corrected when the day's row says something else. inputIsdone is set
        // first, so the value coming back through stateFor is not mistaken for a change from
        // outside.
        if (found && found->isdoneToday != task->isdone) {
            TaskModel shown = task->copyWith({.isdone = found->isdoneToday});
            state.inputIsdone = shown.isdone;
            _scope->tasks().updateInMemory(shown);
        }
        // A repeating task without a stats row for the day shows as not done, whatever its own
        // flag says.
        state.done = state.rowDone = found && found->isdoneToday == QLatin1String("true");
    }
    Q_EMIT rowChanged(id, false);
}

// The steps of one task in order, from an index rebuilt when the app-wide list changes; otherwise
// every call would search the whole list.
QList<TaskStepModel> TaskRowStates::stepsOf(qint64 taskId) {
    const QList<TaskStepModel> steps = _scope->steps().state();
    // The same data pointer and size mean the same list. That holds because _stepsSource keeps a
    // share of the data: its memory cannot be reused, and a writer has to detach to a new buffer.
    // The flag covers the first call, when an empty list would look equal to the empty source.
    if (!_stepsIndexed || steps.constData() != _stepsSource.constData() ||
        steps.size() != _stepsSource.size()) {
        _stepsByTask.clear();
        for (const TaskStepModel& s : steps) {
            if (s.taskID)
                _stepsByTask[*s.taskID].append(s);
        }
        for (auto& list : _stepsByTask) {
            std::stable_sort(list.begin(), list.end(),
                             [](const TaskStepModel& a, const TaskStepModel& b) {
                                 // Orders 2, 1, 1 come out as 1, 1, 2, the earlier time first
                                 // among the equal ones; steps equal in both keep the order of the
                                 // source.
                                 if (a.stepsOrder != b.stepsOrder)
                                     return a.stepsOrder < b.stepsOrder;
                                 return a.time.isBefore(b.time);
                             });
        }
        _stepsSource = steps;
        _stepsIndexed = true;
    }
    return _stepsByTask.value(taskId);
}

// What a step's circle shows, by priority: a tap not yet reported, then for a repeating task the
// ticked ids of the day, then the step's own flag. Until the day's row is loaded, a repeating
// task's steps show as open.
bool TaskRowStates::stepShownDone(const TaskModel& task, const TaskStepModel& step) {
    const TaskRowState& state = stateFor(task);
    const qint64 stepId = step.id.value_or(-1);
    if (auto it = state.stepShown.constFind(stepId); it != state.stepShown.constEnd())
        return *it;
    if (task.isRepeating()) {
        return state.dayRow && state.dayRow->stepsDoneToday &&
               state.dayRow->stepsDoneToday->contains(stepId);
    }
    return step.isdone;
}

void TaskRowStates::startBounce(qint64 id) {
    if (auto old = _bounces.value(id))
        old->deleteLater();
    auto* bounce = new ScheduledAnimation(kBounce, QEasingCurve::Linear, this);
    _bounces.insert(id, bounce);
    connect(bounce, &ScheduledAnimation::valueChanged, this, [this, id](double t) {
        // 1 -> 1.3 (ease out), 1.3 -> 0.9 (ease in), 0.9 -> 1 (elastic out); weights 35/30/35.
        double scale = 1.0;
        // The animation runs linearly, so t is the share of time gone and each stretch eases by
        // itself. At 0.5 the second stretch is half over: 0.5 cubed is 0.125, and 1.3 - 0.4 *
        // 0.125 gives 1.25.
        if (t < 0.35) {
            scale = 1.0 + 0.3 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t / 0.35);
        } else if (t < 0.65) {
            scale =
                1.3 - 0.4 * QEasingCurve(QEasingCurve::InCubic).valueForProgress((t - 0.35) / 0.3);
        } else {
            scale =
                0.9 +
                0.1 * QEasingCurve(QEasingCurve::OutElastic).valueForProgress((t - 0.65) / 0.35);
        }
        // The row may have been cleared during the animation, and indexing without the check would
        // insert an empty state. The last value is set to exactly 1 so the box ends at its true
        // size.
        if (_rows.contains(id))
            _rows[id].bounce = t >= 1.0 ? 1.0 : scale;
        Q_EMIT rowChanged(id, false);
    });
    bounce->forward();
}

// Answers the tap at once and leaves the writing to reportDone. Each tap schedules its own report
// and each report flips rowDone once, so two quick taps end with both values back where they
// began.
void TaskRowStates::tapDone(const TaskModel& task) {
    if (!task.id)
        return;
    const qint64 id = *task.id;
    TaskRowState& state = stateFor(task);
    state.done = !state.done;
    if (state.done)
        startBounce(id);
    Q_EMIT rowChanged(id, false);
    Scheduler::current().callLater(kReportDelay, this,
                                   [this, id] { async::fireAndForget(reportDone(id)); });
}

QCoro::Task<void> TaskRowStates::reportDone(qint64 id) {
    QPointer<TaskRowStates> self = this;
    std::optional<TaskModel> found = currentTask(id);
    if (!found || !_rows.contains(id))
        co_return;
    TaskRowState& state = _rows[id];
    // Flipped, not copied from done, which may already be ahead by a further tap.
    state.rowDone = !state.rowDone;
    const bool done = state.rowDone;
    TaskModel task = found->copyWith({.isdone = doneText(done)});
    state.inputIsdone = task.isdone;
    if (done)
        async::fireAndForget(ReviewService::instance().onTaskCompleted(task));
    // A task that does not repeat has no row per day; its own record is all there is to change.
    if (!task.isRepeating()) {
        _scope->tasks().completeTask(task);
        co_return;
    }
    if (!state.dayRow) {
        TaskStatsModel row;
        row.date = state.shownDay;
        row.isdoneToday = doneText(done);
        row.taskId = id;
        // Stored before the insert is awaited, so another report arriving meanwhile finds the row
        // and does not create a second one.
        state.dayRow = row;
        state.dayRowLoaded = true;
        // The reminder and the app-wide list follow at once; the row's id when the insert ends.
        async::fireAndForget(RepeatReminders::rearm(task, done));
        _scope->tasks().updateInMemory(task);
        auto creating = TaskStatsDatabase::createTaskStats(row);
        const qint64 rowId = co_await std::move(creating);
        // The insert has taken time: the id is filled in if the row is still there and has none
        // yet.
        if (self && _rows.contains(id) && _rows[id].dayRow && !_rows[id].dayRow->id)
            _rows[id].dayRow->id = rowId;
        co_return;
    }
    // Just the done text is replaced; the steps ticked that day stay in the row.
    state.dayRow = state.dayRow->copyWith({.isdoneToday = doneText(done)});
    const TaskStatsModel row = *state.dayRow;
    async::fireAndForget(TaskStatsDatabase::isDoneToday(row, doneText(done)));
    // Whatever day the row shows, the next reminder skips today only when it is done.
    async::fireAndForget(RepeatReminders::rearm(task, done));
    _scope->tasks().updateInMemory(task);
}

void TaskRowStates::tapStep(const TaskModel& task, const TaskStepModel& step) {
    if (!task.id || !step.id)
        return;
    const qint64 id = *task.id;
    // This call also creates the state when there is none, so the insertion on the next line works
    // on a full one.
    const bool shown = stepShownDone(task, step);
    _rows[id].stepShown.insert(*step.id, !shown);
    Q_EMIT rowChanged(id, false);
    Scheduler::current().callLater(
        kReportDelay, this, [this, id, step] { async::fireAndForget(reportStep(id, step)); });
}

QCoro::Task<void> TaskRowStates::reportStep(qint64 id, TaskStepModel step) {
    QPointer<TaskRowStates> self = this;
    std::optional<TaskModel> task = currentTask(id);
    if (!task || !_rows.contains(id))
        co_return;
    // The day's row must be known first. Without it, the steps already ticked would be missing
    // from the new list, and a second row would be created for the same day.
    if (!_rows[id].dayRowLoaded) {
        auto loading = loadDayRow(id);
        co_await std::move(loading);
        if (!self || !_rows.contains(id))
            co_return;
    }
    TaskRowState& state = _rows[id];
    const qint64 stepId = *step.id;
    const bool done = state.stepShown.value(stepId, !step.isdone);
    // While another day is shown, the tick goes into that day's row alone.
    if (sameDay(state.shownDay, DateTime::now())) {
        // The step's own flag follows only what is ticked today.
        const QList<TaskStepModel> current = _scope->steps().state();
        // The step is looked up again by id, as the copy from the tap may be older than the list.
        auto it = std::find_if(current.cbegin(), current.cend(),
                               [&](const TaskStepModel& s) { return s.id == step.id; });
        if (it != current.cend()) {
            auto completing = _scope->steps().completeTaskStep(*it);
            co_await std::move(completing);
            if (!self || !_rows.contains(id))
                co_return;
        }
    }
    // Looked up again, because the wait above may have moved the states in the hash.
    TaskRowState& after = _rows[id];
    QList<qint64> doneIds = after.dayRow && after.dayRow->stepsDoneToday
                                ? *after.dayRow->stepsDoneToday
                                : QList<qint64>{};
    // Removed before it is added, so an id is in the list at most once: 3, 5 with step 5 done
    // stays 3, 5, and with step 5 undone becomes 3.
    doneIds.removeAll(stepId);
    if (done)
        doneIds.append(stepId);
    // The tap's own value has done its work; from here the circle is read from the stored data
    // again.
    after.stepShown.remove(stepId);
    // The first tick of a day without a row. It is kept and shown at once, and its id follows when
    // the insert ends, as in reportDone.
    if (!after.dayRow) {
        TaskStatsModel row;
        row.date = after.shownDay;
        row.taskId = id;
        row.stepsDoneToday = doneIds;
        after.dayRow = row;
        after.dayRowLoaded = true;
        Q_EMIT rowChanged(id, false);
        auto creating = TaskStatsDatabase::createTaskStats(row);
        const qint64 rowId = co_await std::move(creating);
        if (self && _rows.contains(id) && _rows[id].dayRow && !_rows[id].dayRow->id)
            _rows[id].dayRow->id = rowId;
        co_return;
    }
    after.dayRow =
        after.dayRow->copyWith({.stepsDoneToday = std::optional<QList<qint64>>(doneIds)});
    const TaskStatsModel row = *after.dayRow;
    Q_EMIT rowChanged(id, false);
    auto writing = TaskStatsDatabase::updateTaskStats(row);
    co_await std::move(writing);
}

void TaskRowStates::tapFavorite(const TaskModel& task) {
    if (!task.id)
        return;
    const qint64 id = *task.id;
    TaskRowState& state = stateFor(task);
    // The stored value is the negative: favorite 0 reads as true here, the tap stores false, and
    // the heart shows as set. After the first tap the row's own value decides, not the task's.
    const bool notFavorite = state.heartNotFavorite.value_or(task.favorite == 0);
    state.heartNotFavorite = !notFavorite;
    Q_EMIT rowChanged(id, false);
    Scheduler::current().callLater(kReportDelay, this, [this, id] { reportFavorite(id); });
}

void TaskRowStates::reportFavorite(qint64 id) {
    // The record is passed on as the list holds it, with the favourite value not flipped here. A
    // task deleted in the meantime is skipped.
    if (std::optional<TaskModel> task = currentTask(id))
        _scope->tasks().addToFavorite(*task);
}

void TaskRowStates::toggleExpanded(const TaskModel& task) {
    TaskRowState& state = stateFor(task);
    state.expanded = !state.expanded;
    // The true flag says that the row's height has changed, so the view lays the rows out again;
    // the taps above send false and cause just a repaint.
    Q_EMIT rowChanged(task.id.value_or(-1), true);
}

}  // namespace brevola

#pragma once
// The state of the task rows of one list, kept per task id rather than in one widget per
// row: the done value the box shows, the expanded flag, the day the row shows and its per-day
// row (loaded when the row is first drawn), the values the step circles and the heart show.
// The toggles change their look at once and report 700 ms after the tap (through the
// scheduler); the report does the write: a plain task through the tasks notifier, a
// repeating task into its per-day row, steps into their own flag (on today) and the day row.

#include "base/date_time.h"
#include "models/task_model.h"
#include "models/task_stats_model.h"
#include "models/task_step_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

namespace brevola {

class AppScope;
class ScheduledAnimation;

struct TaskRowState {
    bool done = false;     // what the done box shows
    bool rowDone = false;  // the row's own done value, flipped by each report
    bool expanded = false;
    DateTime shownDay;
    QString inputIsdone;  // the input's isdone when last seen
    std::optional<TaskStatsModel> dayRow;
    bool dayRowLoaded = false;
    std::optional<bool> heartNotFavorite;  // the heart's own value once made
    QHash<qint64, bool> stepShown;         // steps tapped and not yet reported
    double bounce = 1.0;                   // the done box's scale while it bounces
};

class TaskRowStates : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReportDelay{700};
    static constexpr std::chrono::milliseconds kBounce{350};

    TaskRowStates(AppScope* scope, QObject* parent = nullptr);
    ~TaskRowStates() override;

    // The schedule tab's day (none elsewhere: a row shows the day it was made on). A new day
    // takes the done values from the tasks again and reloads the day rows.
    void setDay(std::optional<DateTime> day);
    // The row of a task, made on first use (its day row read starts on the next turn of the
    // loop); follows a changed input.
    TaskRowState& stateFor(const TaskModel& task);
    const TaskRowState* find(qint64 id) const;
    void setHighlighted(std::optional<qint64> id) { _highlighted = id; }

    // The steps of a task in their order (the memo follows the steps notifier's list).
    QList<TaskStepModel> stepsOf(qint64 taskId);
    bool stepShownDone(const TaskModel& task, const TaskStepModel& step);

    // The toggles.
    void tapDone(const TaskModel& task);
    void tapStep(const TaskModel& task, const TaskStepModel& step);
    void tapFavorite(const TaskModel& task);
    void toggleExpanded(const TaskModel& task);

Q_SIGNALS:
    // A row looks different (redraw; its height may have changed when `resized`).
    void rowChanged(qint64 id, bool resized);

private:
    QCoro::Task<void> loadDayRow(qint64 id);
    QCoro::Task<void> reportDone(qint64 id);
    QCoro::Task<void> reportStep(qint64 id, TaskStepModel step);
    void reportFavorite(qint64 id);
    std::optional<TaskModel> currentTask(qint64 id) const;
    void startBounce(qint64 id);
    DateTime dayForRows() const;

    AppScope* _scope;
    std::optional<DateTime> _day;
    std::optional<qint64> _highlighted;
    QHash<qint64, TaskRowState> _rows;
    QHash<qint64, QPointer<ScheduledAnimation>> _bounces;
    // Steps by task, remade when the steps notifier's list is another one.
    QList<TaskStepModel> _stepsSource;
    QHash<qint64, QList<TaskStepModel>> _stepsByTask;
    bool _stepsIndexed = false;
};

}  // namespace brevola

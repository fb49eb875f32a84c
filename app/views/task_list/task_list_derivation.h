#pragma once
// What a task list shows, worked out from the app-wide task list: the search, the tab's
// filter, the category, the order by the tab's order field, the tasks of a day, the calendar
// marks, the day's progress and the order after a drop. No widgets: the tab view and the
// tests call these.

#include "base/date_time.h"
#include "models/task_model.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace brevola {

// The four tabs of the home frame; none is the category page.
enum class TaskTab { all = 0, favorites = 1, completed = 2, schedule = 3 };

struct TaskListQuery {
    QString searchText;               // trimmed by the hosts; blank filters nothing
    std::optional<TaskTab> tab;       // none: the category page
    QString orderKey;                 // allTasksOrder, favoriteOrder, ...
    std::optional<QString> category;  // a category key: only its tasks
    DateTime selectedDay;             // tab 3: the day shown

    bool operator==(const TaskListQuery&) const = default;
};

// The tasks of a day: due that day ("dd/MM/yyyy"), or repeating on it; done or not.
bool isTaskOnDay(const TaskModel& task, const QString& ddMMyyyyDay, const DateTime& day);
// The rows of a list: search, tab filter, category, then ascending by the order field, the
// later creation date first among equal numbers.
QList<TaskModel> deriveRows(const QList<TaskModel>& tasks, const TaskListQuery& query);
// The calendar's marks of a day: that day's tasks whose rule is not an every-day one.
int markerCountFor(const QList<TaskModel>& tasks, const DateTime& day);
// markerCountFor of every day of a month at once (one pass over the tasks), kept while the
// task list is the same object: the calendar asks for each day cell it paints.
class MonthMarksMemo {
public:
    int count(const QList<TaskModel>& tasks, const DateTime& day);

private:
    QList<TaskModel> _source;
    bool _valid = false;
    QHash<int, QList<int>> _months;  // year * 12 + month - 1 -> count of day 1 at [1] ...
};
// The rows after a drop from `from` to `to` (positions before the move).
QList<TaskModel> reorderedRows(QList<TaskModel> rows, int from, int to);

struct DayProgress {
    int done = 0;
    int total = 0;
    bool allDone() const { return total > 0 && done == total; }
};
// Done rows of the selected day: a repeating task counts only on today.
DayProgress dayProgress(const QList<TaskModel>& rows, const DateTime& selectedDay,
                        const DateTime& today);

// The memo of the last derivation: the same task list (by identity) and query give the same
// rows without filtering and sorting again.
class TaskRowsMemo {
public:
    const QList<TaskModel>& rows(const QList<TaskModel>& tasks, const TaskListQuery& query);

private:
    QList<TaskModel> _source;
    std::optional<TaskListQuery> _query;
    QList<TaskModel> _rows;
};

}  // namespace brevola

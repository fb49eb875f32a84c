#include "views/task_list/task_list_derivation.h"

#include "helpers/locale_formats.h"
#include "models/repeat_rule.h"

#include <algorithm>

namespace brevola {
namespace {

qint64 orderOf(const TaskModel& t, const QString& key) {
    if (key == QLatin1String("categoryOrder"))
        return t.categoryOrder;
    if (key == QLatin1String("favoriteOrder"))
        return t.favoriteOrder;
    if (key == QLatin1String("completedOrder"))
        return t.completedOrder;
    if (key == QLatin1String("calendarOrder"))
        return t.calendarOrder;
    return t.order;
}

bool sameCalendarDay(const DateTime& a, const DateTime& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

}  // namespace

bool isTaskOnDay(const TaskModel& task, const QString& ddMMyyyyDay, const DateTime& day) {
    if (task.tobedone == ddMMyyyyDay)
        return true;
    return task.isRepeating() && task.occursOn(day);
}

QList<TaskModel> deriveRows(const QList<TaskModel>& tasks, const TaskListQuery& query) {
    const QString search = query.searchText.trimmed().toLower();
    const QString dayText = ddMMyyyy(query.selectedDay);
    QList<TaskModel> rows;
    rows.reserve(tasks.size());
    for (const TaskModel& t : tasks) {
        if (!search.isEmpty() && !t.title.toLower().contains(search) &&
            !t.text.toLower().contains(search))
            continue;
        if (query.tab) {
            switch (*query.tab) {
                case TaskTab::all:
                    if (t.isdone == QLatin1String("true"))
                        continue;
                    break;
                case TaskTab::favorites:
                    if (t.favorite != 1)
                        continue;
                    break;
                case TaskTab::completed:
                    if (t.isdone != QLatin1String("true"))
                        continue;
                    break;
                case TaskTab::schedule:
                    if (!isTaskOnDay(t, dayText, query.selectedDay))
                        continue;
                    break;
            }
        }
        if (query.category && t.category != *query.category)
            continue;
        rows.append(t);
    }
    const QString key = query.orderKey;
    std::stable_sort(rows.begin(), rows.end(), [&key](const TaskModel& a, const TaskModel& b) {
        const qint64 oa = orderOf(a, key);
        const qint64 ob = orderOf(b, key);
        if (oa != ob)
            return oa < ob;
        return b.date.isBefore(a.date);
    });
    return rows;
}

int markerCountFor(const QList<TaskModel>& tasks, const DateTime& day) {
    const QString dayText = ddMMyyyy(day);
    int count = 0;
    for (const TaskModel& t : tasks) {
        if (!isTaskOnDay(t, dayText, day))
            continue;
        const std::optional<RepeatRule> rule = t.repeatRule();
        if (!rule || !rule->isEveryday())
            ++count;
    }
    return count;
}

QList<TaskModel> reorderedRows(QList<TaskModel> rows, int from, int to) {
    if (from < 0 || from >= rows.size())
        return rows;
    TaskModel moved = rows.takeAt(from);
    int at = from < to ? to - 1 : to;
    at = std::clamp(at, 0, static_cast<int>(rows.size()));
    rows.insert(at, std::move(moved));
    return rows;
}

DayProgress dayProgress(const QList<TaskModel>& rows, const DateTime& selectedDay,
                        const DateTime& today) {
    DayProgress progress;
    progress.total = static_cast<int>(rows.size());
    const bool isToday = sameCalendarDay(selectedDay, today);
    for (const TaskModel& t : rows) {
        if (t.isdone == QLatin1String("true") && (isToday || !t.isRepeating()))
            ++progress.done;
    }
    return progress;
}

const QList<TaskModel>& TaskRowsMemo::rows(const QList<TaskModel>& tasks,
                                           const TaskListQuery& query) {
    const bool sameList = !_source.isEmpty() ? _source.constData() == tasks.constData() &&
                                                   _source.size() == tasks.size()
                                             : tasks.isEmpty();
    if (_query && *_query == query && sameList)
        return _rows;
    _rows = deriveRows(tasks, query);
    _source = tasks;
    _query = query;
    return _rows;
}

}  // namespace brevola

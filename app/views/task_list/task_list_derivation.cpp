/*
 * Turns the full task list and a query into the rows a list shows, and counts the marks and
 * progress shown for a day. One rule decides whether a task falls on a day, and both the schedule
 * tab and the single-day marker count go through it. The free functions work only on their
 * arguments. The two memos keep the last result together with a shared copy of the list it came
 * from; while they hold that copy, a change to the caller's list moves it to a new buffer, so
 * comparing data pointers is enough to notice it.
 */
#include "views/task_list/task_list_derivation.h"

#include "helpers/locale_formats.h"
#include "models/repeat_rule.h"
#include "view_models/task_search.h"

#include <algorithm>

namespace brevola {
namespace {

// The order field named by an order key; any other text is the all-tasks order.
qint64 TaskModel::*orderField(const QString& key) {
    if (key == QLatin1String("categoryOrder"))
        return &TaskModel::categoryOrder;
    if (key == QLatin1String("favoriteOrder"))
        return &TaskModel::favoriteOrder;
    if (key == QLatin1String("completedOrder"))
        return &TaskModel::completedOrder;
    if (key == QLatin1String("calendarOrder"))
        return &TaskModel::calendarOrder;
    return &TaskModel::order;
}

// Compares the date alone, so two times on the same day count as equal.
bool sameCalendarDay(const DateTime& a, const DateTime& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

}  // namespace

// The day comes both as text and as a date, so a caller looping over tasks formats it once; the
// two must name the same day. A due day matches by exact text, and a repeating task also matches
// on the days its rule gives.
bool isTaskOnDay(const TaskModel& task, const QString& ddMMyyyyDay, const DateTime& day) {
    if (task.tobedone == ddMMyyyyDay)
        return true;
    return task.isRepeating() && task.occursOn(day);
}

QList<TaskModel> deriveRows(const QList<TaskModel>& tasks, const TaskListQuery& query) {
    const TaskSearch search(query.searchText.trimmed());
    const QString dayText = ddMMyyyy(query.selectedDay);
    QList<qsizetype> kept;
    kept.reserve(tasks.size());
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const TaskModel& t = tasks.at(i);
        if (!search.matches(t))
            continue;
        if (query.tab) {
            // Inside this switch continue drops the task, while break only leaves the switch, so
            // the category test below still applies. A query without a tab skips the whole step.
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
        kept.append(i);
    }
    // Positions are sorted, not the records: a task is a large value.
    qint64 TaskModel::*const field = orderField(query.orderKey);
    // Lower order values come first, and equal ones put the newer date first. With A at 2, B at 1
    // from 3 May and C at 1 from 5 May, the result is C, B, A. Tasks equal in both keep their
    // order from the source list.
    std::stable_sort(kept.begin(), kept.end(), [&tasks, field](qsizetype ia, qsizetype ib) {
        const TaskModel& a = tasks.at(ia);
        const TaskModel& b = tasks.at(ib);
        if (a.*field != b.*field)
            return a.*field < b.*field;
        return b.date.isBefore(a.date);
    });
    QList<TaskModel> rows;
    rows.reserve(kept.size());
    for (qsizetype i : kept) rows.append(tasks.at(i));
    return rows;
}

// A task with an every-day rule is left out even on its own due day; a task without a rule counts
// when it is due.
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

// The first request for a month counts all its days in one pass over the tasks; later requests for
// that month are lookups until the list changes.
int MonthMarksMemo::count(const QList<TaskModel>& tasks, const DateTime& day) {
    const bool sameList =
        _valid && _source.constData() == tasks.constData() && _source.size() == tasks.size();
    if (!sameList) {
        _months.clear();
        _source = tasks;
        _valid = true;
    }
    // Numbers the months without gaps: December 2024 gives 24299 and January 2025 gives 24300, so
    // the same month of two years never shares an entry.
    const int key = day.year() * 12 + day.month() - 1;
    auto it = _months.constFind(key);
    if (it == _months.constEnd()) {
        const int days = RepeatRule::daysInMonth(day.year(), day.month());
        QHash<QString, int> dueTexts;  // "dd/MM/yyyy" of each day of the month
        QList<DateTime> midnights;
        for (int d = 1; d <= days; ++d) {
            const DateTime at(day.year(), day.month(), d);
            midnights.append(at);
            dueTexts.insert(ddMMyyyy(at), d);
        }
        // Slot 0 stays unused so that a day number is its own index. A task not due in this month
        // gets due 0 below, which no day equals.
        QList<int> counts(days + 1, 0);
        for (const TaskModel& t : tasks) {
            const std::optional<RepeatRule> rule = t.repeatRule();
            if (rule && rule->isEveryday())
                continue;  // an every-day rule adds no mark on any day
            const int due = dueTexts.value(t.tobedone, 0);
            // The rule read once per task (as TaskModel::occursOn reads it for each day).
            const bool repeating = t.isRepeating() && rule;
            const DateTime start = t.repeatFrom.value_or(t.date);
            for (int d = 1; d <= days; ++d) {
                // One test covers both reasons, so a task due on the 10th whose rule also falls on
                // the 10th adds a single mark there.
                if (d == due ||
                    (repeating && rule->occursOn(midnights[d - 1], start, t.repeatUntil)))
                    ++counts[d];
            }
        }
        it = _months.insert(key, counts);
    }
    return it->value(day.day(), 0);
}

// The target position counts the moved row as still in place, so moving down needs one less after
// it is taken out. In A, B, C, D, moving 0 to 3 gives B, C, A, D, and moving 3 to 1 gives A, D, B,
// C.
QList<TaskModel> reorderedRows(QList<TaskModel> rows, int from, int to) {
    if (from < 0 || from >= rows.size())
        return rows;
    TaskModel moved = rows.takeAt(from);
    int at = from < to ? to - 1 : to;
    // A target outside the list lands at the nearest end.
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
        // The done flag belongs to the task, not to one of its days, so for a repeating task it
        // counts only today. Of four rows with three done, one of them repeating, today shows 3
        // and another day shows 2.
        if (t.isdone == QLatin1String("true") && (isToday || !t.isRepeating()))
            ++progress.done;
    }
    return progress;
}

const QList<TaskModel>& TaskRowsMemo::rows(const QList<TaskModel>& tasks,
                                           const TaskListQuery& query) {
    // Empty lists are compared by emptiness alone, since their data pointers say nothing about
    // their content.
    const bool sameList = !_source.isEmpty() ? _source.constData() == tasks.constData() &&
                                                   _source.size() == tasks.size()
                                             : tasks.isEmpty();
    // The returned reference is to the memo's own list, whose content is replaced by the next call
    // with another list or query.
    if (_query && *_query == query && sameList)
        return _rows;
    _rows = deriveRows(tasks, query);
    _source = tasks;
    _query = query;
    return _rows;
}

}  // namespace brevola

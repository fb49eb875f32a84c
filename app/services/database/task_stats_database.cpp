/*
 * Reads and writes the per-day rows in "tasksStats", converting models with toValues and rows with
 * readRecord. One read selects by task, the other by the days around a date, for which
 * dayRangeArgs supplies the arguments in the order of the placeholders. Both reads ask for the
 * widget refresh before they start, while the writes ask for it after their statement has been
 * awaited.
 */
#include "services/database/task_stats_database.h"

#include "services/database/database.h"
#include "services/database/row_reading.h"
#include "services/database/table_writes.h"
#include "services/database/widget_refresh_hook.h"

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace brevola {

namespace {
const QString kTable = QStringLiteral("tasksStats");
// A missing id gives a null argument, and a comparison with NULL is never true in SQL, so "id = ?"
// or "taskId = ?" then selects no row.
QVariant idOrNull(const std::optional<qint64>& id) {
    return id ? QVariant(*id) : QVariant();
}
}  // namespace

// The finished steps are packed into one text by joinSteps and unpacked by splitSteps in
// readRecord, so the two have to agree on the format.
SqlValues TaskStatsDatabase::toValues(const TaskStatsModel& s) {
    return {{QStringLiteral("firestoreID"), s.firestoreID},
            {QStringLiteral("isdoneToday"), s.isdoneToday},
            {QStringLiteral("date"), s.date.toIso8601String()},
            {QStringLiteral("taskId"), s.taskId},
            {QStringLiteral("stepsDoneToday"), TaskStatsModel::joinSteps(s.stepsDoneToday)},
            {QStringLiteral("pendingUpdate"), s.pendingUpdate}};
}

namespace {
template <class Row>
TaskStatsModel readRecord(const Row& row) {
    TaskStatsModel s{.id = rows::optionalInteger(row, QStringLiteral("id")),
                     .firestoreID = rows::textOr(row, QStringLiteral("firestoreID"))};
    s.date = rows::dateOrNow(row, QStringLiteral("date"));
    // The fallback makes a row without a value count as not done for its day.
    s.isdoneToday = rows::textOr(row, QStringLiteral("isdoneToday"), QStringLiteral("false"));
    s.taskId = rows::integerOr(row, QStringLiteral("taskId"));
    s.stepsDoneToday =
        TaskStatsModel::splitSteps(rows::optionalText(row, QStringLiteral("stepsDoneToday")));
    s.pendingUpdate = rows::integerOr(row, QStringLiteral("pendingUpdate"));
    return s;
}
TaskStatsModel readRecordView(const SqlRowView& row) {
    return readRecord(row);
}

// The arguments of the rows around a day: the three day texts, and before them the range of
// texts that begin with one of them. The range is tested first because it is cheap and
// rules out nearly every row; on its own it is too wide (it holds other texts between the
// days), so the day texts still decide. Day texts are ASCII, so every text beginning with
// one lies in [first day, last day with its last character raised).
SqlArgs dayRangeArgs(const DateTime& day) {
    QStringList days;
    // The first ten characters are the date without its time. A day that is the 15th gives texts
    // ending in -14, -15 and -16.
    for (int offset : {-1, 0, 1}) days.append(day.addDays(offset).toIso8601String().left(10));
    QString low = days.first();
    QString high = days.first();
    // The bounds are found by comparing texts, as the query does with the column, so the range
    // covers the three days even where text order and calendar order differ.
    for (const QString& d : days) {
        low = std::min(low, d);
        high = std::max(high, d);
    }
    QString end = high;
    // A last day ending in 16 gives an end of 17. One ending in 19 gives "1:", since the colon
    // follows 9 in ASCII, and that still sorts above every text beginning with the 19th.
    end.back() = QChar(end.back().unicode() + 1);
    // The order must match the placeholders in getStatsAround: the two bounds, then the three days
    // of the IN list.
    return {low, end, days.at(0), days.at(1), days.at(2)};
}
}  // namespace

QCoro::Task<QList<TaskStatsModel>> TaskStatsDatabase::getTaskStats(TaskModel task) {
    requestWidgetRefresh();
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlQuery q;
    q.where = QStringLiteral("taskId = ?");
    q.whereArgs = {idOrNull(task.id)};
    const QString sql = SqlExecutor::queryStatement(kTable, q);
    auto reading = db.rawQueryMapped<TaskStatsModel>(sql, q.whereArgs, &readRecordView,
                                                     rows::skippedRowPrinter(kTable));
    co_return co_await reading;
}

QCoro::Task<QList<TaskStatsModel>> TaskStatsDatabase::getStatsAround(DateTime day) {
    requestWidgetRefresh();
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlQuery q;
    // NULL needs its own test, because NOT GLOB on NULL yields NULL and would drop the row. The
    // last test keeps texts that do not begin with digits in the shape of a date.
    q.where = QStringLiteral(
        "(date >= ? AND date < ? AND substr(date, 1, 10) IN (?, ?, ?)) OR date IS NULL OR "
        "date NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'");
    q.whereArgs = dayRangeArgs(day);
    q.orderBy = QStringLiteral("taskId, date");
    const QString sql = SqlExecutor::queryStatement(kTable, q);
    auto reading = db.rawQueryMapped<TaskStatsModel>(sql, q.whereArgs, &readRecordView,
                                                     rows::skippedRowPrinter(kTable));
    co_return co_await reading;
}

QCoro::Task<qint64> TaskStatsDatabase::createTaskStats(TaskStatsModel stats) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(stats);
    auto inserting = db.insert(kTable, values, ConflictAlgorithm::replace);
    const qint64 id = co_await inserting;
    requestWidgetRefresh();
    co_return id;
}

QCoro::Task<int> TaskStatsDatabase::updateTaskStats(TaskStatsModel stats) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(stats);
    const SqlArgs where{idOrNull(stats.id)};
    auto updating = db.update(kTable, values, QStringLiteral("id = ?"), where);
    const int changed = co_await updating;
    requestWidgetRefresh();
    co_return changed;
}

QCoro::Task<void> TaskStatsDatabase::isDoneToday(TaskStatsModel stats, QString text) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // Only this column is written; of the model passed in, nothing but the id is used.
    const SqlValues values{{QStringLiteral("isdoneToday"), text}};
    const SqlArgs where{idOrNull(stats.id)};
    auto updating = db.update(kTable, values, QStringLiteral("id = ?"), where);
    co_await updating;
    requestWidgetRefresh();
}

QCoro::Task<bool> TaskStatsDatabase::deleteAll(qint64 taskId) {
    auto removing = rows::guardedRemoveWhere(kTable, QStringLiteral("taskId"), taskId);
    const bool ok = co_await std::move(removing);
    // Asked for whether the delete succeeded or was turned into false by the helper.
    requestWidgetRefresh();
    co_return ok;
}

}  // namespace brevola

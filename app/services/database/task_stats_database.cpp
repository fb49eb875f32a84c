#include "services/database/task_stats_database.h"

#include "services/database/database.h"
#include "services/database/row_reading.h"
#include "services/database/table_writes.h"
#include "services/database/widget_refresh_hook.h"

#include <qcoro/qcorofuture.h>

namespace brevola {

namespace {
const QString kTable = QStringLiteral("tasksStats");
QVariant idOrNull(const std::optional<qint64>& id) {
    return id ? QVariant(*id) : QVariant();
}
}  // namespace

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
    auto dayText = [](const DateTime& d) {
        return d.toIso8601String().left(10);
    };
    SqlQuery q;
    q.where = QStringLiteral(
        "substr(date, 1, 10) IN (?, ?, ?) OR date IS NULL OR "
        "date NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'");
    q.whereArgs = {dayText(day.addDays(-1)), dayText(day), dayText(day.addDays(1))};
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
    const SqlValues values{{QStringLiteral("isdoneToday"), text}};
    const SqlArgs where{idOrNull(stats.id)};
    auto updating = db.update(kTable, values, QStringLiteral("id = ?"), where);
    co_await updating;
    requestWidgetRefresh();
}

QCoro::Task<bool> TaskStatsDatabase::deleteAll(qint64 taskId) {
    auto removing = rows::guardedRemoveWhere(kTable, QStringLiteral("taskId"), taskId);
    const bool ok = co_await std::move(removing);
    requestWidgetRefresh();
    co_return ok;
}

}  // namespace brevola

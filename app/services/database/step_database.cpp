#include "services/database/step_database.h"

#include "platform/database/sql_batch.h"
#include "services/database/database.h"
#include "services/database/row_reading.h"
#include "services/database/table_writes.h"

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace brevola {

namespace {
const QString kTable = QStringLiteral("steps");
QString truthText(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
}  // namespace

SqlValues StepDatabase::toValues(const TaskStepModel& s, qint64 taskID) {
    return {{QStringLiteral("firestoreID"), s.firestoreID},
            {QStringLiteral("text"), s.text},
            {QStringLiteral("isdone"), truthText(s.isdone)},
            {QStringLiteral("time"), s.time.toIso8601String()},
            {QStringLiteral("stepsOrder"), s.stepsOrder},
            {QStringLiteral("taskID"), taskID}};
}

namespace {
template <class Row>
TaskStepModel readRecord(const Row& row) {
    TaskStepModel s{.id = rows::integerOr(row, QStringLiteral("id")),
                    .firestoreID = rows::textOr(row, QStringLiteral("firestoreID"))};
    s.text = rows::textOr(row, QStringLiteral("text"));
    s.taskID = rows::optionalInteger(row, QStringLiteral("taskID"));
    s.isdone = rows::textOr(row, QStringLiteral("isdone"), QStringLiteral("false")) ==
               QStringLiteral("true");
    s.stepsOrder = int(rows::integerOr(row, QStringLiteral("stepsOrder")));
    s.time = rows::dateOrNow(row, QStringLiteral("time"));
    return s;
}
TaskStepModel readRecordView(const SqlRowView& row) {
    return readRecord(row);
}

// A stable sort by stepsOrder. Orders are small numbers, so they are counted (linear in the
// steps) unless they spread too far; each record is moved once.
void sortByOrder(QList<TaskStepModel>& steps) {
    if (steps.size() < 2)
        return;
    const auto [low, high] = std::minmax_element(
        steps.cbegin(), steps.cend(),
        [](const TaskStepModel& a, const TaskStepModel& b) { return a.stepsOrder < b.stepsOrder; });
    const qint64 lowest = low->stepsOrder;
    const qint64 range = qint64(high->stepsOrder) - lowest + 1;
    if (range > 4 * qint64(steps.size()) + 1024) {
        std::stable_sort(steps.begin(), steps.end(),
                         [](const TaskStepModel& a, const TaskStepModel& b) {
                             return a.stepsOrder < b.stepsOrder;
                         });
        return;
    }
    std::vector<qsizetype> next(std::size_t(range) + 1, 0);
    for (const TaskStepModel& s : std::as_const(steps))
        ++next[std::size_t(s.stepsOrder - lowest + 1)];
    for (std::size_t k = 1; k < next.size(); ++k) next[k] += next[k - 1];
    std::vector<qsizetype> order(std::size_t(steps.size()));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        order[std::size_t(next[std::size_t(steps.at(i).stepsOrder - lowest)]++)] = i;
    }
    QList<TaskStepModel> sorted;
    sorted.reserve(steps.size());
    for (const qsizetype i : order) sorted.append(std::move(steps[i]));
    steps = std::move(sorted);
}
}  // namespace

QCoro::Task<QList<TaskStepModel>> StepDatabase::getSteps() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // Ordered here rather than by the engine: a stable sort of the rows in table order gives
    // the same list (equal orders by row id) at a fraction of the engine's sorting cost.
    const QString sql = SqlExecutor::queryStatement(kTable, SqlQuery());
    auto reading = db.rawQueryMapped<TaskStepModel>(sql, SqlArgs(), &readRecordView,
                                                    rows::skippedRowPrinter(kTable));
    QList<TaskStepModel> steps = co_await reading;
    // The future still shares the list: taking it out of the future leaves this copy the
    // only owner, so that sorting does not first copy every record.
    steps = reading.takeResult();
    sortByOrder(steps);
    co_return steps;
}

QCoro::Task<qint64> StepDatabase::createStep(TaskStepModel step, qint64 taskID) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(step, taskID);
    auto inserting = db.insert(kTable, values, ConflictAlgorithm::replace);
    co_return co_await inserting;
}

QCoro::Task<int> StepDatabase::update(qint64 id, QString text) {
    auto updating = rows::updateColumnById(kTable, id, QStringLiteral("text"), text);
    co_return co_await std::move(updating);
}

QCoro::Task<void> StepDatabase::done(qint64 id, QString text) {
    auto updating = rows::updateColumnById(kTable, id, QStringLiteral("isdone"), text);
    co_await std::move(updating);
}

QCoro::Task<bool> StepDatabase::deleteItem(qint64 id) {
    auto removing = rows::guardedRemoveWhere(kTable, QStringLiteral("id"), id);
    co_return co_await std::move(removing);
}

QCoro::Task<void> StepDatabase::deleteAll(qint64 taskID) {
    auto removing = rows::removeWhere(kTable, QStringLiteral("taskID"), taskID);
    co_await std::move(removing);
}

QCoro::Task<void> StepDatabase::reorder(QList<TaskStepModel> steps, qint64 taskID) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlBatch batch = db.batch();
    for (int i = 0; i < steps.size(); ++i) {
        if (!steps.at(i).id)
            throw std::invalid_argument("reorder: a step has no row id");
        batch.update(kTable, {{QStringLiteral("stepsOrder"), i}},
                     QStringLiteral("id = ? AND taskID = ?"), {*steps.at(i).id, taskID});
    }
    auto committing = batch.commit(true);
    co_await committing;
}

}  // namespace brevola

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
    s.stepsOrder = rows::integerOr(row, QStringLiteral("stepsOrder"));
    s.time = rows::dateOrNow(row, QStringLiteral("time"));
    return s;
}

// A step as read for the ordered list: a stored null order reads as 0 in the record but
// sorts before every number, as "ORDER BY stepsOrder" puts nulls first.
struct OrderedStep {
    TaskStepModel step;
    bool nullOrder = false;
};
OrderedStep readOrderedView(const SqlRowView& row) {
    OrderedStep s{readRecord(row)};
    s.nullOrder = row.isNull(row.indexOf(QStringLiteral("stepsOrder")));
    return s;
}

// The order as an unsigned key in the same order, so that no difference of two orders
// overflows.
quint64 orderKey(const OrderedStep& s) {
    return quint64(s.step.stepsOrder) ^ (quint64(1) << 63);
}

// A stable sort by stepsOrder, nulls first, of the parts of a read in their order. Orders
// are small numbers, so they are counted (linear in the steps) unless they spread too far;
// each record is moved once.
QList<TaskStepModel> sortByOrder(QList<QList<OrderedStep>> parts) {
    std::size_t total = 0;
    for (const QList<OrderedStep>& part : std::as_const(parts)) total += std::size_t(part.size());
    std::vector<OrderedStep*> steps;
    steps.reserve(total);
    for (QList<OrderedStep>& part : parts) {
        for (OrderedStep& s : part) steps.push_back(&s);
    }
    QList<TaskStepModel> sorted;
    sorted.reserve(qsizetype(steps.size()));
    std::vector<OrderedStep*> numbered;
    numbered.reserve(steps.size());
    for (OrderedStep* s : steps) {
        if (s->nullOrder)
            sorted.append(std::move(s->step));
        else
            numbered.push_back(s);
    }
    if (numbered.empty())
        return sorted;
    quint64 low = orderKey(*numbered.front());
    quint64 high = low;
    for (const OrderedStep* s : numbered) {
        low = std::min(low, orderKey(*s));
        high = std::max(high, orderKey(*s));
    }
    if (high - low > 4 * quint64(numbered.size()) + 1024) {
        std::stable_sort(
            numbered.begin(), numbered.end(),
            [](const OrderedStep* a, const OrderedStep* b) { return orderKey(*a) < orderKey(*b); });
        for (OrderedStep* s : numbered) sorted.append(std::move(s->step));
        return sorted;
    }
    std::vector<std::size_t> next(std::size_t(high - low) + 2, 0);
    for (const OrderedStep* s : numbered) ++next[std::size_t(orderKey(*s) - low + 1)];
    for (std::size_t k = 1; k < next.size(); ++k) next[k] += next[k - 1];
    std::vector<OrderedStep*> order(numbered.size());
    for (OrderedStep* s : numbered) order[next[std::size_t(orderKey(*s) - low)]++] = s;
    for (OrderedStep* s : order) sorted.append(std::move(s->step));
    return sorted;
}
}  // namespace

QCoro::Task<QList<TaskStepModel>> StepDatabase::getSteps() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // Ordered here rather than by the engine: a stable sort of the rows in table order gives
    // the same list (equal orders by row id) at a fraction of the engine's sorting cost.
    const QString sql = SqlExecutor::queryStatement(kTable, SqlQuery());
    // Read in parts and sorted from them here: the worker goes on to the next statement
    // meanwhile, and each record is moved once, into its place.
    auto reading = db.rawQueryMappedParts<OrderedStep>(sql, SqlArgs(), &readOrderedView,
                                                       rows::skippedRowPrinter(kTable));
    co_await reading;
    // Taken out of the future, so that sorting moves the records instead of copying them.
    QList<TaskStepModel> steps = sortByOrder(reading.takeResult());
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

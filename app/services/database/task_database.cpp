/*
 * Maps TaskModel objects to rows of "tasks" and back, and runs the statements that read, write,
 * order and delete those rows. Writes of a whole task take their column values from toValues, and
 * getTasks rebuilds each model through readRecord, so a new column has to be added to both. Writes
 * ask for the widget refresh after their statement has been awaited, so a write that throws asks
 * for none. getTasks asks for it before it reads.
 */
#include "services/database/task_database.h"

#include "platform/database/sql_batch.h"
#include "services/database/database.h"
#include "services/database/row_reading.h"
#include "services/database/table_writes.h"
#include "services/database/widget_refresh_hook.h"

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace brevola {

namespace {
const QString kTable = QStringLiteral("tasks");

// An empty optional becomes an invalid QVariant, which stays distinct from an optional that holds
// an empty string.
QVariant orNull(const std::optional<QString>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant orNull(const std::optional<qint64>& v) {
    return v ? QVariant(*v) : QVariant();
}
// Dates are stored as ISO 8601 text, which readRecord reads back with optionalDate.
QVariant orNull(const std::optional<DateTime>& v) {
    return v ? QVariant(v->toIso8601String()) : QVariant();
}
}  // namespace

const QStringList& TaskDatabase::orderColumns() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. reorder accepts only the names in this list.
    static const QStringList columns{
        QStringLiteral("allTasksOrder"), QStringLiteral("favoriteOrder"),
        QStringLiteral("completedOrder"), QStringLiteral("calendarOrder"),
        QStringLiteral("categoryOrder")};
    return columns;
}

SqlValues TaskDatabase::toValues(const TaskModel& t) {
    // A repeating task is written as not done whatever t.isdone holds, since its done state is
    // kept per day in "tasksStats". This applies to createTask and update, which both go through
    // here.
    const QString isdone = t.isRepeating() ? QStringLiteral("false") : t.isdone;
    // The row id is not among the values: an insert leaves it to the database, and an update names
    // it in the WHERE clause. Some columns are not spelled like their fields (order is stored in
    // "allTasksOrder", repeatPattern in "repeatPatern"), and readRecord has to use the same
    // spelling.
    return {
        {QStringLiteral("firestoreID"), t.firestoreID},
        {QStringLiteral("title"), t.title},
        {QStringLiteral("text"), t.text},
        {QStringLiteral("isdone"), isdone},
        {QStringLiteral("date"), t.date.toIso8601String()},
        {QStringLiteral("favorite"), t.favorite},
        {QStringLiteral("tobedone"), t.tobedone},
        {QStringLiteral("category"), t.category},
        {QStringLiteral("allTasksOrder"), t.order},
        {QStringLiteral("favoriteOrder"), t.favoriteOrder},
        {QStringLiteral("completedOrder"), t.completedOrder},
        {QStringLiteral("calendarOrder"), t.calendarOrder},
        {QStringLiteral("categoryOrder"), t.categoryOrder},
        {QStringLiteral("imagePath"), orNull(t.imagePath)},
        {QStringLiteral("underlineIndex"), orNull(t.underlineIndex)},
        {QStringLiteral("boldIndex"), orNull(t.boldIndex)},
        {QStringLiteral("alignIndex"), orNull(t.alignIndex)},
        {QStringLiteral("repeatPatern"), orNull(t.repeatPattern)},
        {QStringLiteral("repeatFrom"), orNull(t.repeatFrom)},
        {QStringLiteral("repeatUntil"), orNull(t.repeatUntil)},
        {QStringLiteral("pendingUpdate"), t.pendingUpdate},
        {QStringLiteral("howToAchieve"), orNull(t.howToAchieve)},
        {QStringLiteral("calendarEventId"), orNull(t.calendarEventId)},
    };
}

namespace {
template <class Row>
TaskModel readRecord(const Row& row) {
    // The key is given at construction: no fresh key is drawn for a row that has one.
    TaskModel t{.id = rows::optionalInteger(row, QStringLiteral("id")),
                .firestoreID = rows::textOr(row, QStringLiteral("firestoreID"))};
    t.title = rows::textOr(row, QStringLiteral("title"));
    t.text = rows::textOr(row, QStringLiteral("text"));
    t.isdone = rows::textOr(row, QStringLiteral("isdone"));
    t.date = rows::dateOrNow(row, QStringLiteral("date"));
    t.favorite = rows::integerOr(row, QStringLiteral("favorite"));
    t.tobedone = rows::textOr(row, QStringLiteral("tobedone"));
    t.category = rows::textOr(row, QStringLiteral("category"));
    t.order = rows::integerOr(row, QStringLiteral("allTasksOrder"));
    t.favoriteOrder = rows::integerOr(row, QStringLiteral("favoriteOrder"));
    t.completedOrder = rows::integerOr(row, QStringLiteral("completedOrder"));
    t.calendarOrder = rows::integerOr(row, QStringLiteral("calendarOrder"));
    t.categoryOrder = rows::integerOr(row, QStringLiteral("categoryOrder"));
    t.imagePath = rows::textOr(row, QStringLiteral("imagePath"));
    t.underlineIndex = rows::optionalInteger(row, QStringLiteral("underlineIndex"));
    t.boldIndex = rows::optionalInteger(row, QStringLiteral("boldIndex"));
    t.alignIndex = rows::optionalInteger(row, QStringLiteral("alignIndex"));
    t.repeatPattern = rows::textOr(row, QStringLiteral("repeatPatern"));
    t.repeatFrom = rows::optionalDate(row, QStringLiteral("repeatFrom"));
    t.repeatUntil = rows::optionalDate(row, QStringLiteral("repeatUntil"));
    t.pendingUpdate = rows::integerOr(row, QStringLiteral("pendingUpdate"));
    t.howToAchieve = rows::optionalText(row, QStringLiteral("howToAchieve"));
    t.calendarEventId = rows::optionalText(row, QStringLiteral("calendarEventId"));
    return t;
}
// A plain function with a fixed parameter type, so that its address can be handed to the mapped
// query as the row reader.
TaskModel readRecordView(const SqlRowView& row) {
    return readRecord(row);
}
}  // namespace

QCoro::Task<QList<TaskModel>> TaskDatabase::getTasks() {
    // Asked for before anything is awaited, so it happens even when opening the database or
    // reading fails afterwards.
    requestWidgetRefresh();
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const QString sql = SqlExecutor::queryStatement(kTable, SqlQuery());
    // Read in parts and joined here: the worker goes on to the next statement meanwhile.
    auto reading = db.rawQueryMappedParts<TaskModel>(sql, SqlArgs(), &readRecordView,
                                                     rows::skippedRowPrinter(kTable));
    // The await has to come before takeResult(), which would block the calling thread on an
    // unfinished future.
    co_await reading;
    // Taken out of the future, so that the records are moved, not copied, and the caller's
    // first change does not copy every record either.
    QList<TaskModel> tasks = SqlExecutor::joinParts(reading.takeResult());
    co_return tasks;
}

QCoro::Task<qint64> TaskDatabase::createTask(TaskModel task) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(task);
    auto inserting = db.insert(kTable, values, ConflictAlgorithm::replace);
    const qint64 id = co_await inserting;
    requestWidgetRefresh();
    co_return id;
}

QCoro::Task<int> TaskDatabase::update(TaskModel task) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // The update rewrites every column that toValues lists, so the task must be complete: a field
    // left at its default replaces the stored value.
    const SqlValues values = toValues(task);
    // A task without an id gives a null argument, and "id = ?" is true for no row then, so nothing
    // is changed.
    const SqlArgs where{task.id ? QVariant(*task.id) : QVariant()};
    auto updating = db.update(kTable, values, QStringLiteral("id = ?"), where);
    const int changed = co_await updating;
    requestWidgetRefresh();
    co_return changed;
}

QCoro::Task<void> TaskDatabase::isDone(qint64 id, QString text) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // Writes this one column without toValues, so the text is stored as passed, even for a
    // repeating task.
    const SqlValues values{{QStringLiteral("isdone"), text}};
    const SqlArgs where{id};
    auto updating = db.update(kTable, values, QStringLiteral("id = ?"), where);
    co_await updating;
    requestWidgetRefresh();
}

QCoro::Task<bool> TaskDatabase::deleteItem(qint64 id) {
    auto removing = rows::guardedRemoveWhere(kTable, QStringLiteral("id"), id);
    const bool ok = co_await std::move(removing);
    // Reached also after a failure that the helper turned into false; only the returned value
    // tells the two cases apart.
    requestWidgetRefresh();
    co_return ok;
}

QCoro::Task<void> TaskDatabase::deleteWithChildren(qint64 id) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // One batch is one transaction: no step or per-day row outlives its task, and a failure
    // leaves all of them.
    SqlBatch batch = db.batch();
    // "steps" and "tasksStats" otherwise belong to their own access classes. Their rows are
    // deleted here because all three deletes have to be in the same batch.
    batch.remove(QStringLiteral("steps"), QStringLiteral("taskID = ?"), {id});
    batch.remove(QStringLiteral("tasksStats"), QStringLiteral("taskId = ?"), {id});
    batch.remove(kTable, QStringLiteral("id = ?"), {id});
    auto committing = batch.commit(true);
    co_await committing;
    requestWidgetRefresh();
}

QCoro::Task<void> TaskDatabase::reorder(QList<TaskModel> tasks, QString column) {
    // A column name becomes part of the statement text and cannot be bound as an argument, so only
    // listed names pass. "title", for example, throws here before the database is opened.
    if (!orderColumns().contains(column)) {
        throw std::invalid_argument("not an order column of tasks: " + column.toStdString());
    }
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlBatch batch = db.batch();
    for (int i = 0; i < tasks.size(); ++i) {
        // Thrown before commit is called, so the updates already collected for earlier tasks are
        // not committed.
        if (!tasks.at(i).id)
            throw std::invalid_argument("reorder: a task has no row id");
        // The position in the list becomes the stored number: for the ids 7, 3, 9 and
        // "favoriteOrder", row 7 gets 0, row 3 gets 1 and row 9 gets 2. Rows of tasks that are not
        // in the list keep their old numbers.
        batch.update(kTable, {{column, i}}, QStringLiteral("id = ?"), {*tasks.at(i).id});
    }
    auto committing = batch.commit(true);
    co_await committing;
    requestWidgetRefresh();
}

}  // namespace brevola

/*
 * Runs single-column updates and deletes against a table named by the caller, with
 * guardedRemoveWhere wrapping removeWhere so that both issue the same DELETE and differ only in
 * what a failure does.
 */
#include "services/database/table_writes.h"

#include "services/database/database.h"
#include "services/database/row_reading.h"

#include <qcoro/qcorofuture.h>

namespace brevola::rows {

namespace {
// Column names come from the access classes, never from outside input.
QString equalsPlaceholder(const QString& column) {
    // For the column "taskId" this gives "taskId = ?"; the value travels separately as a bound
    // argument.
    return column + QStringLiteral(" = ?");
}
}  // namespace

QCoro::Task<int> updateColumnById(QString table, qint64 id, QString column, QVariant value) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values{{column, value}};
    const SqlArgs where{id};
    auto updating = db.update(table, values, QStringLiteral("id = ?"), where);
    co_return co_await updating;
}

QCoro::Task<void> removeWhere(QString table, QString column, qint64 value) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlArgs where{value};
    auto removing = db.remove(table, equalsPlaceholder(column), where);
    co_await removing;
}

QCoro::Task<bool> guardedRemoveWhere(QString table, QString column, qint64 value) {
    try {
        auto removing = removeWhere(table, column, value);
        // The await has to stand inside the try block, because a failure of the awaited coroutine
        // is rethrown at this point.
        co_await std::move(removing);
    } catch (const std::exception& e) {
        reportGuardedFailure(e);
        co_return false;
    }
    co_return true;
}

}  // namespace brevola::rows

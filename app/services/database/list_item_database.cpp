/*
 * Stores the items of lists, each row tied to its list by listID. Whole items go in through
 * toValues and come back through readRecord, while single-column changes and deletions go through
 * the shared helpers in rows. The done state is a bool in the model but the text "true" or "false"
 * in the table, and both directions depend on that spelling. Reordering collects its updates in a
 * batch and commits them together.
 */
#include "services/database/list_item_database.h"

#include "platform/database/sql_batch.h"
#include "services/database/database.h"
#include "services/database/row_reading.h"
#include "services/database/table_writes.h"

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace brevola {

namespace {
const QString kTable = QStringLiteral("listItems");
// These spellings must match the comparison in readRecord.
QString truthText(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
}  // namespace

// The list id comes from the argument and not from the item's own listID, so the caller decides
// which list owns the row.
SqlValues ListItemDatabase::toValues(const ListItemModel& i, qint64 listID) {
    return {{QStringLiteral("firestoreID"), i.firestoreID},
            {QStringLiteral("text"), i.text},
            {QStringLiteral("isdone"), truthText(i.isdone)},
            {QStringLiteral("time"), i.time.toIso8601String()},
            {QStringLiteral("listsItemsOrder"), i.order},
            {QStringLiteral("listID"), listID}};
}

namespace {
// A null id or listID stays an empty optional here instead of becoming 0, so reorder can tell an
// item without a row.
template <class Row>
ListItemModel readRecord(const Row& row) {
    ListItemModel i{.id = rows::optionalInteger(row, QStringLiteral("id")),
                    .listID = rows::optionalInteger(row, QStringLiteral("listID")),
                    .firestoreID = rows::textOr(row, QStringLiteral("firestoreID"))};
    i.text = rows::textOr(row, QStringLiteral("text"));
    i.time = rows::dateOrNow(row, QStringLiteral("time"));
    // Only the exact text "true" counts as done; null, "TRUE" and "1" all read as false.
    i.isdone = rows::textOr(row, QStringLiteral("isdone")) == QStringLiteral("true");
    i.order = rows::integerOr(row, QStringLiteral("listsItemsOrder"));
    return i;
}
ListItemModel readRecordView(const SqlRowView& row) {
    return readRecord(row);
}
}  // namespace

QCoro::Task<QList<ListItemModel>> ListItemDatabase::getListItems() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const QString sql = SqlExecutor::queryStatement(kTable, SqlQuery());
    // Joined here, not on the worker, which goes on to the next statement meanwhile.
    auto reading = db.rawQueryMappedParts<ListItemModel>(sql, SqlArgs(), &readRecordView,
                                                         rows::skippedRowPrinter(kTable));
    co_await reading;
    // The await must come first, since takeResult blocks until the future is finished. It moves
    // the parts out and leaves the future invalid, so it can be called only once.
    QList<ListItemModel> items = SqlExecutor::joinParts(reading.takeResult());
    co_return items;
}

QCoro::Task<qint64> ListItemDatabase::createListItem(ListItemModel item, qint64 listID) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(item, listID);
    auto inserting = db.insert(kTable, values, ConflictAlgorithm::replace);
    co_return co_await inserting;
}

QCoro::Task<int> ListItemDatabase::update(qint64 id, QString text) {
    auto updating = rows::updateColumnById(kTable, id, QStringLiteral("text"), text);
    co_return co_await std::move(updating);
}

// The text is stored as given, so callers must pass "true" for the item to read back as done.
QCoro::Task<void> ListItemDatabase::isdone(qint64 id, QString text) {
    auto updating = rows::updateColumnById(kTable, id, QStringLiteral("isdone"), text);
    co_await std::move(updating);
}

QCoro::Task<bool> ListItemDatabase::remove(qint64 id) {
    auto removing = rows::guardedRemoveWhere(kTable, QStringLiteral("id"), id);
    co_return co_await std::move(removing);
}

// Removes the items only; the row in "lists" stays. ListDatabase::deleteWithItems removes both
// together.
QCoro::Task<void> ListItemDatabase::deleteAll(qint64 listID) {
    auto removing = rows::removeWhere(kTable, QStringLiteral("listID"), listID);
    co_await std::move(removing);
}

QCoro::Task<void> ListItemDatabase::reorder(QList<ListItemModel> items, qint64 listID) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlBatch batch = db.batch();
    for (int i = 0; i < items.size(); ++i) {
        // Checking inside the loop is enough, because the commit comes after it: a throw here
        // leaves the stored order as it was.
        if (!items.at(i).id)
            throw std::invalid_argument("reorder: an item has no row id");
        // For list 3 and items with ids 12 and 5, item 12 gets 0 and item 5 gets 1. An item that
        // belongs to another list matches no row and keeps its order.
        batch.update(kTable, {{QStringLiteral("listsItemsOrder"), i}},
                     QStringLiteral("id = ? AND listID = ?"), {*items.at(i).id, listID});
    }
    auto committing = batch.commit(true);
    co_await committing;
}

}  // namespace brevola

/*
 * Stores ListModel records as rows and reads them back, each operation being a coroutine that the
 * caller awaits. Values go out through toValues and come back through readRecord, so the two must
 * agree on column names and on how each value is stored. Reads are mapped row by row, and a row
 * that cannot be read is printed and left out. Deleting a list with its items is one batch, while
 * reordering issues separate updates that are not awaited.
 */
#include "services/database/list_database.h"

#include "platform/database/sql_batch.h"
#include "services/database/database.h"
#include "services/database/row_reading.h"
#include "services/database/table_writes.h"

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace brevola {

namespace {
const QString kTable = QStringLiteral("lists");
}  // namespace

// These are the names that reorder accepts. The list is built on the first call and lives until
// the program ends, so the reference stays valid.
const QStringList& ListDatabase::orderColumns() {
    static const QStringList columns{QStringLiteral("listsOrder"), QStringLiteral("categoryOrder"),
                                     QStringLiteral("favoriteOrder")};
    return columns;
}

// The row id is left out, so neither an insert nor an update sets it. Unset insights are stored as
// null, which readRecord turns back into an empty optional.
SqlValues ListDatabase::toValues(const ListModel& l) {
    return {{QStringLiteral("firestoreID"), l.firestoreID},
            {QStringLiteral("title"), l.title},
            {QStringLiteral("date"), l.date.toIso8601String()},
            {QStringLiteral("isdone"), l.isdone},
            {QStringLiteral("favorite"), l.favorite},
            {QStringLiteral("category"), l.category},
            {QStringLiteral("listsOrder"), l.order},
            {QStringLiteral("categoryOrder"), l.categoryOrder},
            {QStringLiteral("favoriteOrder"), l.favoriteOrder},
            {QStringLiteral("insights"), l.insights ? QVariant(*l.insights) : QVariant()}};
}

namespace {
// Null columns get defaults, but a value of the wrong kind in an integer column throws, which
// makes the mapped read skip the row.
template <class Row>
ListModel readRecord(const Row& row) {
    ListModel l{.id = rows::integerOr(row, QStringLiteral("id")),
                .firestoreID = rows::textOr(row, QStringLiteral("firestoreID"))};
    l.title = rows::textOr(row, QStringLiteral("title"));
    l.category = rows::textOr(row, QStringLiteral("category"));
    l.date = rows::dateOrNow(row, QStringLiteral("date"));
    l.isdone = rows::textOr(row, QStringLiteral("isdone"), QStringLiteral("false"));
    l.favorite = rows::integerOr(row, QStringLiteral("favorite"));
    l.order = rows::integerOr(row, QStringLiteral("listsOrder"));
    l.categoryOrder = rows::integerOr(row, QStringLiteral("categoryOrder"));
    l.favoriteOrder = rows::integerOr(row, QStringLiteral("favoriteOrder"));
    l.insights = rows::optionalText(row, QStringLiteral("insights"));
    return l;
}
ListModel readRecordView(const SqlRowView& row) {
    return readRecord(row);
}
}  // namespace

QCoro::Task<QList<ListModel>> ListDatabase::geLists() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const QString sql = SqlExecutor::queryStatement(kTable, SqlQuery());
    auto reading = db.rawQueryMapped<ListModel>(sql, SqlArgs(), &readRecordView,
                                                rows::skippedRowPrinter(kTable));
    co_return co_await reading;
}

QCoro::Task<qint64> ListDatabase::createList(ListModel list) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(list);
    // With replace, SQLite deletes a row that clashes on a unique key and then inserts the new
    // one.
    auto inserting = db.insert(kTable, values, ConflictAlgorithm::replace);
    co_return co_await inserting;
}

// Writes every column of toValues, the three orders included, so the list passed in must carry
// current values or it overwrites newer ones.
QCoro::Task<int> ListDatabase::update(ListModel list) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(list);
    // An unset id is bound as null, and "id = NULL" is true for no row, so nothing is changed.
    const SqlArgs where{list.id ? QVariant(*list.id) : QVariant()};
    auto updating = db.update(kTable, values, QStringLiteral("id = ?"), where);
    co_return co_await updating;
}

QCoro::Task<bool> ListDatabase::deleteItem(qint64 id) {
    auto removing = rows::guardedRemoveWhere(kTable, QStringLiteral("id"), id);
    co_return co_await std::move(removing);
}

QCoro::Task<void> ListDatabase::deleteWithItems(qint64 id) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // One batch is one transaction: no item outlives its list, and a failure leaves both.
    SqlBatch batch = db.batch();
    batch.remove(QStringLiteral("listItems"), QStringLiteral("listID = ?"), {id});
    batch.remove(kTable, QStringLiteral("id = ?"), {id});
    auto committing = batch.commit(true);
    co_await committing;
}

QCoro::Task<void> ListDatabase::reorder(QList<ListModel> lists, QString column) {
    // SQL cannot bind a column name as a parameter, so only the fixed names get through.
    if (!orderColumns().contains(column)) {
        throw std::invalid_argument("not an order column of lists: " + column.toStdString());
    }
    // All ids are checked before the first update starts: without a transaction, a throw halfway
    // would leave part of the lists renumbered.
    for (const ListModel& l : lists) {
        if (!l.id)
            throw std::invalid_argument("reorder: a list has no row id");
    }
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // Lists with ids 7, 3 and 9 get the positions 0, 1 and 2.
    for (int i = 0; i < lists.size(); ++i) {
        rows::printIfFails(
            db.update(kTable, {{column, i}}, QStringLiteral("id = ?"), {*lists.at(i).id}),
            QStringLiteral("reordering lists"));
    }
}

}  // namespace brevola

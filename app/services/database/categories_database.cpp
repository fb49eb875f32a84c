/*
 * Maps categories to rows of one table and back, and runs the reads and writes on the shared open
 * database. Each operation first awaits database(), so the first one may also wait for the file to
 * be opened. Writes go through toValues and reads through readRecord, so a new column has to be
 * added to both.
 */
#include "services/database/categories_database.h"

#include "services/database/database.h"
#include "services/database/row_reading.h"

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace brevola {

namespace {
const QString kTable = QStringLiteral("categories");
}  // namespace

// The row id is left out on purpose: an update must not rewrite it, and on insert SQLite assigns
// it. A category that already has a row therefore gets a second one when passed to createCategory.
SqlValues CategoriesDatabase::toValues(const CategoriesModel& c) {
    return {{QStringLiteral("categoryID"), c.categoryID},
            {QStringLiteral("name"), c.name},
            {QStringLiteral("categoriesOrdering"), c.order},
            {QStringLiteral("date"), c.date.toString()},
            {QStringLiteral("iconKey"), c.iconKey}};
}

namespace {
template <class Row>
CategoriesModel readRecord(const Row& row) {
    CategoriesModel c;
    c.id = rows::optionalInteger(row, QStringLiteral("id"));
    c.categoryID = rows::textOr(row, QStringLiteral("categoryID"));
    c.name = rows::textOr(row, QStringLiteral("name"));
    c.date = rows::dateOrNow(row, QStringLiteral("date"));
    c.order = rows::integerOr(row, QStringLiteral("categoriesOrdering"));
    c.iconKey = rows::textOr(row, QStringLiteral("iconKey"), defaultActivityIconKey());
    return c;
}
CategoriesModel readRecordView(const SqlRowView& row) {
    return readRecord(row);
}
}  // namespace

QCoro::Task<QList<CategoriesModel>> CategoriesDatabase::getCategories() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    SqlQuery q;
    q.orderBy = QStringLiteral("categoriesOrdering");
    const QString sql = SqlExecutor::queryStatement(kTable, q);
    auto reading = db.rawQueryMapped<CategoriesModel>(sql, q.whereArgs, &readRecordView,
                                                      rows::skippedRowPrinter(kTable));
    co_return co_await reading;
}

QCoro::Task<qint64> CategoriesDatabase::createCategory(CategoriesModel category) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(category);
    auto inserting = db.insert(kTable, values, ConflictAlgorithm::replace);
    co_return co_await inserting;
}

QCoro::Task<int> CategoriesDatabase::update(CategoriesModel category) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(category);
    // Without an id the argument is a null value, and in SQL "id = NULL" is true for no row, so
    // nothing changes.
    const SqlArgs where{category.id ? QVariant(*category.id) : QVariant()};
    auto updating = db.update(kTable, values, QStringLiteral("id = ?"), where);
    co_return co_await updating;
}

QCoro::Task<void> CategoriesDatabase::remove(qint64 id) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlArgs where{id};
    auto removing = db.remove(kTable, QStringLiteral("id = ?"), where);
    co_await removing;
}

QCoro::Task<void> CategoriesDatabase::reorder(QList<CategoriesModel> categories) {
    // All ids are checked before the first update is issued, so a bad list changes nothing and the
    // dereference in the loop below always finds a value.
    for (const CategoriesModel& c : categories) {
        if (!c.id)
            throw std::invalid_argument("reorder: a category has no row id");
    }
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // The position in the list becomes the stored order: rows with the ids 7, 3, 9 get 0, 1, 2.
    // The updates are not awaited here, so a getCategories() started right afterwards should not
    // be assumed to see all of them.
    for (int i = 0; i < categories.size(); ++i) {
        rows::printIfFails(db.update(kTable, {{QStringLiteral("categoriesOrdering"), i}},
                                     QStringLiteral("id = ?"), {*categories.at(i).id}),
                           QStringLiteral("reordering categories"));
    }
}

}  // namespace brevola

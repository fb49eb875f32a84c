#pragma once

#include "models/categories_model.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include <qcoro/qcorotask.h>
#include <QList>

namespace brevola {

// The only reader and writer of the table "categories". Its date is stored in the plain text
// form (a blank in place of "T").
class CategoriesDatabase {
public:
    // Every row ordered by categoriesOrdering.
    static QCoro::Task<QList<CategoriesModel>> getCategories();
    static QCoro::Task<qint64> createCategory(CategoriesModel category);
    static QCoro::Task<int> update(CategoriesModel category);
    static QCoro::Task<void> remove(qint64 id);
    // Starts one update per category without a transaction and returns once they are issued;
    // a failure is printed.
    static QCoro::Task<void> reorder(QList<CategoriesModel> categories);

    static SqlValues toValues(const CategoriesModel& category);
};

}  // namespace brevola

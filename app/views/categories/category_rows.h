#pragma once
// What the categories list works out without widgets: the key that stays with a row while it
// moves, and the order after a drop.

#include "models/categories_model.h"

#include <QList>
#include <QString>

namespace brevola {

// "cat_id_" + the local id; without one, "cat_fid_" + the key when it is not empty, else
// "cat_obj_" + the record's place among the keyless ones (a value has no identity of its own).
QString categoryRowKey(const CategoriesModel& category, int keylessIndex = 0);
// The row keys of a list, in its order.
QStringList categoryRowKeys(const QList<CategoriesModel>& categories);
// The list after a move from `from` to `to` (`to` counted before the move: the moved one
// lands at to - 1 when it moves down).
QList<CategoriesModel> reorderedCategories(QList<CategoriesModel> categories, int from, int to);

}  // namespace brevola

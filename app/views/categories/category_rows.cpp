/*
 * Derives row keys from a category's ids and works out the order after a drop, in functions that
 * keep no state.
 */
#include "views/categories/category_rows.h"

namespace brevola {

QString categoryRowKey(const CategoriesModel& category, int keylessIndex) {
    if (category.id)
        return QStringLiteral("cat_id_") + QString::number(*category.id);
    if (!category.categoryID.isEmpty())
        return QStringLiteral("cat_fid_") + category.categoryID;
    return QStringLiteral("cat_obj_") + QString::number(keylessIndex);
}

QStringList categoryRowKeys(const QList<CategoriesModel>& categories) {
    QStringList keys;
    keys.reserve(categories.size());
    int keyless = 0;
    for (const CategoriesModel& c : categories) {
        // Only bare rows advance the count: bare, keyed, bare gives the bare ones 0 and 1.
        const bool bare = !c.id && c.categoryID.isEmpty();
        keys.append(categoryRowKey(c, bare ? keyless++ : 0));
    }
    return keys;
}

QList<CategoriesModel> reorderedCategories(QList<CategoriesModel> categories, int from, int to) {
    // to may equal the size: in A B C, moving 0 to 3 takes out A and inserts it at 2, giving B C
    // A.
    if (from < 0 || from >= categories.size() || to < 0 || to > categories.size())
        return categories;
    const CategoriesModel moved = categories.takeAt(from);
    categories.insert(from < to ? to - 1 : to, moved);
    return categories;
}

}  // namespace brevola

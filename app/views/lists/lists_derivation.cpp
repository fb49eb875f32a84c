/*
 * Turns stored lists and items into what a view shows, without side effects: deriveLists() filters
 * and then sorts by the number listOrderValue() picks, and itemsOfList() does the same for the
 * items of one list. The inputs stay untouched; the results are new lists.
 */
#include "views/lists/lists_derivation.h"

#include <algorithm>

namespace brevola {

qint64 listOrderValue(const ListModel& list, const QString& orderKey) {
    if (orderKey == QLatin1String("favoriteOrder"))
        return list.favoriteOrder;
    if (orderKey == QLatin1String("categoryOrder"))
        return list.categoryOrder;
    return list.order;
}

QList<ListModel> deriveLists(const QList<ListModel>& lists, const QString& search,
                             std::optional<int> tab, const std::optional<QString>& category,
                             const QString& orderKey) {
    // A search of blanks alone trims to an empty needle, which filters nothing out.
    const QString needle = search.trimmed().toLower();
    QList<ListModel> out;
    for (const ListModel& list : lists) {
        if (!needle.isEmpty() && !list.title.toLower().contains(needle))
            continue;
        // Tab 0 and no tab at all let every list through here.
        if (tab == 1 && list.favorite != 1)
            continue;
        if (category && list.category != *category)
            continue;
        out.append(list);
    }
    // Stable, so lists equal in both number and date keep their input order.
    std::stable_sort(out.begin(), out.end(), [&orderKey](const ListModel& a, const ListModel& b) {
        const qint64 x = listOrderValue(a, orderKey);
        const qint64 y = listOrderValue(b, orderKey);
        if (x != y)
            return x < y;
        return b.date < a.date;  // the newer first
    });
    return out;
}

QList<ListItemModel> itemsOfList(const QList<ListItemModel>& items, qint64 listId) {
    QList<ListItemModel> out;
    for (const ListItemModel& item : items)
        if (item.listID == listId)
            out.append(item);
    std::stable_sort(out.begin(), out.end(), [](const ListItemModel& a, const ListItemModel& b) {
        return a.order < b.order;
    });
    return out;
}

}  // namespace brevola

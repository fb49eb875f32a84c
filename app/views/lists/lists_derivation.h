#pragma once
// What the lists section shows, without widgets: the lists of a tab or a category that match
// the search, in the order of the tab's field; the items of one list; and the arithmetic of
// a move in a reorderable list.

#include "models/list_item_model.h"
#include "models/list_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace brevola {

// The order field a key names ("listsOrder", "favoriteOrder", "categoryOrder"; any other key
// counts as "listsOrder").
qint64 listOrderValue(const ListModel& list, const QString& orderKey);

// The shown lists: titles containing the trimmed search (any letter case), favourites only
// on tab 1, only the category's when one is given; sorted by the key's field, equal numbers
// newer first.
QList<ListModel> deriveLists(const QList<ListModel>& lists, const QString& search,
                             std::optional<int> tab, const std::optional<QString>& category,
                             const QString& orderKey);

// The items of a list, by their order.
QList<ListItemModel> itemsOfList(const QList<ListItemModel>& items, qint64 listId);

// A move reported as (old, new) with new counted before the move: the element leaves old and
// goes to new, or new - 1 when it moves down. Out-of-range indexes change nothing.
template <class T>
QList<T> movedInList(QList<T> shown, int oldIndex, int newIndex) {
    if (oldIndex < 0 || oldIndex >= shown.size() || newIndex < 0 || newIndex > shown.size())
        return shown;
    T moved = shown.takeAt(oldIndex);
    shown.insert(oldIndex < newIndex ? newIndex - 1 : newIndex, std::move(moved));
    return shown;
}

}  // namespace brevola

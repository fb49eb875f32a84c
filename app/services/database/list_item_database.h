#pragma once

#include "models/list_item_model.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include <qcoro/qcorotask.h>
#include <QList>

namespace brevola {

// The only reader and writer of the table "listItems".
class ListItemDatabase {
public:
    static QCoro::Task<QList<ListItemModel>> getListItems();
    // Inserts under the given list; returns the new row id.
    static QCoro::Task<qint64> createListItem(ListItemModel item, qint64 listID);
    static QCoro::Task<int> update(qint64 id, QString text);
    static QCoro::Task<void> isdone(qint64 id, QString text);
    // Prints "Somothing went wrong" on failure and returns false.
    static QCoro::Task<bool> remove(qint64 id);
    static QCoro::Task<void> deleteAll(qint64 listID);
    // listsItemsOrder = position, matched by "id = ? AND listID = ?", in one transaction.
    static QCoro::Task<void> reorder(QList<ListItemModel> items, qint64 listID);

    static SqlValues toValues(const ListItemModel& item, qint64 listID);
};

}  // namespace brevola

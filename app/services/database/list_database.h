#pragma once

#include "models/list_model.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include <qcoro/qcorotask.h>
#include <QList>

namespace brevola {

// The only reader and writer of the table "lists".
class ListDatabase {
public:
    static QCoro::Task<QList<ListModel>> geLists();
    static QCoro::Task<qint64> createList(ListModel list);
    static QCoro::Task<int> update(ListModel list);
    // Prints "Somothing went wrong" on failure and returns false.
    static QCoro::Task<bool> deleteItem(qint64 id);
    // Deletes the list's items and its row in one transaction; a failure leaves both and
    // reaches the caller.
    static QCoro::Task<void> deleteWithItems(qint64 id);
    // Starts one update per list (column = position) without a transaction and returns once
    // they are issued; they still run before any later statement. A failure is printed.
    static QCoro::Task<void> reorder(QList<ListModel> lists, QString column);

    static SqlValues toValues(const ListModel& list);
    static const QStringList& orderColumns();
};

}  // namespace brevola

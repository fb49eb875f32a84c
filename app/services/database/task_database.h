#pragma once

#include "models/task_model.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include <qcoro/qcorotask.h>
#include <QList>

namespace brevola {

// The only reader and writer of the table "tasks". Every operation awaits database() first;
// failures reach the caller unless told otherwise.
class TaskDatabase {
public:
    // Every row, in table order (asks for a home-view refresh first). A row that does not
    // read is left out and printed.
    static QCoro::Task<QList<TaskModel>> getTasks();
    // Inserts with the conflict rule replace; returns the new row id. A repeating task is
    // stored with isdone "false".
    static QCoro::Task<qint64> createTask(TaskModel task);
    // Rewrites the task's row by its id; returns the rows changed.
    static QCoro::Task<int> update(TaskModel task);
    static QCoro::Task<void> isDone(qint64 id, QString text);
    // Prints "Somothing went wrong" on failure and returns false (true when the statement ran).
    static QCoro::Task<bool> deleteItem(qint64 id);
    // Deletes the task's steps, its per-day rows and its row in one transaction; a failure
    // leaves all of them and reaches the caller.
    static QCoro::Task<void> deleteWithChildren(qint64 id);
    // column = position for each task, in one transaction. column is one of the five order
    // columns; every task must have its id.
    static QCoro::Task<void> reorder(QList<TaskModel> tasks, QString column);

    static SqlValues toValues(const TaskModel& task);
    static const QStringList& orderColumns();
};

}  // namespace brevola

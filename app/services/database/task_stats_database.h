#pragma once

#include "models/task_model.h"
#include "models/task_stats_model.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include <qcoro/qcorotask.h>
#include <QList>

namespace brevola {

// The only reader and writer of the table "tasksStats" (per-day rows of repeating tasks).
class TaskStatsDatabase {
public:
    // The rows of the task (by its row id); asks for a home-view refresh first.
    static QCoro::Task<QList<TaskStatsModel>> getTaskStats(TaskModel task);
    static QCoro::Task<qint64> createTaskStats(TaskStatsModel stats);
    // Rewrites the row by its id (a model without id changes nothing).
    static QCoro::Task<int> updateTaskStats(TaskStatsModel stats);
    static QCoro::Task<void> isDoneToday(TaskStatsModel stats, QString text);
    // Prints "Somothing went wrong" on failure and returns false.
    static QCoro::Task<bool> deleteAll(qint64 taskId);

    static SqlValues toValues(const TaskStatsModel& stats);
};

}  // namespace brevola

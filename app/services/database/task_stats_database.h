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
    // The rows that may stand for the given day: a stored date within a day of it (a zone
    // offset moves it by less), or one that does not start with a date (it reads as now).
    // Ordered as getTaskStats orders one task's rows; asks for a home-view refresh first.
    static QCoro::Task<QList<TaskStatsModel>> getStatsAround(DateTime day);
    static QCoro::Task<qint64> createTaskStats(TaskStatsModel stats);
    // Rewrites the row by its id (a model without id changes nothing).
    static QCoro::Task<int> updateTaskStats(TaskStatsModel stats);
    static QCoro::Task<void> isDoneToday(TaskStatsModel stats, QString text);
    // Prints "Somothing went wrong" on failure and returns false.
    static QCoro::Task<bool> deleteAll(qint64 taskId);

    static SqlValues toValues(const TaskStatsModel& stats);
};

}  // namespace brevola

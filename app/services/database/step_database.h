#pragma once

#include "models/task_step_model.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include <qcoro/qcorotask.h>
#include <QList>

namespace brevola {

// The only reader and writer of the table "steps".
class StepDatabase {
public:
    // Every row ordered by stepsOrder.
    static QCoro::Task<QList<TaskStepModel>> getSteps();
    // Inserts under the given task (conflict rule replace); returns the new row id.
    static QCoro::Task<qint64> createStep(TaskStepModel step, qint64 taskID);
    static QCoro::Task<int> update(qint64 id, QString text);
    static QCoro::Task<void> done(qint64 id, QString text);
    // Prints "Somothing went wrong" on failure and returns false.
    static QCoro::Task<bool> deleteItem(qint64 id);
    static QCoro::Task<void> deleteAll(qint64 taskID);
    // stepsOrder = position, matched by "id = ? AND taskID = ?", in one transaction.
    static QCoro::Task<void> reorder(QList<TaskStepModel> steps, qint64 taskID);

    static SqlValues toValues(const TaskStepModel& step, qint64 taskID);
};

}  // namespace brevola

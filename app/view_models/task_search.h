#pragma once
// The search filter of the task list: with a search text that is not blank, the tasks whose
// title or description, lower-cased, contains the lower-cased text.

#include "models/task_model.h"

#include <QList>
#include <QString>

namespace brevola {

QList<TaskModel> tasksMatching(const QList<TaskModel>& tasks, const QString& search);

}  // namespace brevola

#pragma once
// The search filter of the task list: with a search text that is not blank, the tasks whose
// title or description, lower-cased, contains the lower-cased text.

#include "models/task_model.h"

#include <QList>
#include <QString>

namespace brevola {

// One search text, lower-cased once, matched against task after task: a task matches when
// its title or description, lower-cased, contains it. ASCII texts are compared ignoring case
// without lower-cased copies, so a first keystroke costs what the later ones do.
class TaskSearch {
public:
    explicit TaskSearch(const QString& search);

    // A blank search text filters nothing.
    bool isBlank() const { return _blank; }
    bool matches(const TaskModel& task) const;

private:
    QString _needle;
    bool _ascii = true;
    bool _blank = true;
};

QList<TaskModel> tasksMatching(const QList<TaskModel>& tasks, const QString& search);

}  // namespace brevola

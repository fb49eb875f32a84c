#pragma once
// The rows of a task list: the records told apart by id (inserts, removals, moves, changes),
// with the roles a screen reader reads: the title as the name, the done box as the checked
// state of a checkable row.

#include "models/task_model.h"
#include "view_models/record_list_model.h"

#include <functional>

namespace brevola {

class TaskRowsModel : public RecordListModel<TaskModel> {
public:
    // shownDone: what the row's done box shows.
    // focusedPart: the name of the row's part the keyboard is on, empty on the row itself;
    // a screen reader reads it after the title.
    explicit TaskRowsModel(std::function<bool(const TaskModel&)> shownDone,
                           std::function<QString(const TaskModel&)> focusedPart = {},
                           QObject* parent = nullptr)
        : RecordListModel<TaskModel>(
              [shownDone, focusedPart](const TaskModel& task, int role) -> QVariant {
                  switch (role) {
                      case Qt::DisplayRole:
                          return task.title;
                      case Qt::AccessibleTextRole: {
                          const QString part = focusedPart ? focusedPart(task) : QString();
                          return part.isEmpty() ? task.title
                                                : task.title + QStringLiteral(", ") + part;
                      }
                      case Qt::AccessibleDescriptionRole:
                          return task.text;
                      case Qt::CheckStateRole:
                          return shownDone(task) ? Qt::Checked : Qt::Unchecked;
                      default:
                          return {};
                  }
              },
              parent) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return RecordListModel<TaskModel>::flags(index) | Qt::ItemIsUserCheckable;
    }
};

}  // namespace brevola

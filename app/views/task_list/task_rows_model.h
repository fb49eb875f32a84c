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
    explicit TaskRowsModel(std::function<bool(const TaskModel&)> shownDone,
                           QObject* parent = nullptr)
        : RecordListModel<TaskModel>(
              [shownDone](const TaskModel& task, int role) -> QVariant {
                  switch (role) {
                      case Qt::DisplayRole:
                      case Qt::AccessibleTextRole:
                          return task.title;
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

#pragma once
// The entry point of the task editor sheet. The frame and the rows open it through show();
// until the sheet itself is built the opener does nothing, and tests put their own.

#include "base/date_time.h"
#include "models/task_model.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace brevola {

class TaskBottomsheet {
public:
    struct Request {
        std::optional<TaskModel> task;  // none: a new task
        std::optional<QString> initialCategory;
        std::optional<DateTime> initialDate;
    };
    using Opener = std::function<void(QWidget* context, const Request&)>;

    static void show(QWidget* context, std::optional<TaskModel> task,
                     std::optional<QString> initialCategory, std::optional<DateTime> initialDate);
    // Installs the opener; gives the previous one.
    static Opener setOpener(Opener opener);
};

}  // namespace brevola

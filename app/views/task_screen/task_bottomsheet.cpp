/*
 * Forwards each request for the task editor to one replaceable function shared by the whole
 * program, which does nothing until setOpener() installs another.
 */
#include "views/task_screen/task_bottomsheet.h"

namespace brevola {
namespace {

TaskBottomsheet::Opener& opener() {
    static TaskBottomsheet::Opener current = [](QWidget*, const TaskBottomsheet::Request&) {
    };
    return current;
}

}  // namespace

void TaskBottomsheet::show(QWidget* context, std::optional<TaskModel> task,
                           std::optional<QString> initialCategory,
                           std::optional<DateTime> initialDate) {
    const Request request{std::move(task), std::move(initialCategory), std::move(initialDate)};
    if (opener())
        opener()(context, request);
}

TaskBottomsheet::Opener TaskBottomsheet::setOpener(Opener next) {
    Opener previous = std::move(opener());
    // An empty function is replaced by one that does nothing; the caller can put the returned one
    // back later.
    opener() = next ? std::move(next) : [](QWidget*, const Request&) {
    };
    return previous;
}

}  // namespace brevola

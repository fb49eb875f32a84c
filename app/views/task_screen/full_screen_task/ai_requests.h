#pragma once
// The task page's two AI requests through the AI service of the controls: the create sheet
// of a task (title and description) and the how-to-achieve plan of a task.

#include "models/task_model.h"
#include "widgets/tasks_bottom_sheet_ai_text.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QWidget;

namespace brevola {

class AiModal {
public:
    // The AI create sheet over the context's navigator: "title" and "description" for a task
    // or a note, "title" and "content" for a list; none when it is closed without a result.
    static QCoro::Task<std::optional<AiResult>> show(QPointer<QWidget> context,
                                                     AiType type = AiType::task);
};

class AiHowToModal {
public:
    // The trimmed plan the service writes for the task as it stands, none without one (the
    // failure is shown as the error message).
    static QCoro::Task<std::optional<QString>> show(QPointer<QWidget> context, TaskModel task);
};

}  // namespace brevola

#pragma once
// The how-to-achieve sheet: asks the AI assistant for a plan to achieve one task, in one of
// three styles and with optional extra context. The sheet asks for a signed-in user first.

#include "models/task_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace brevola {

class AiHowToModal {
public:
    // The wire words of the styles, in the order of their chips.
    static QString styleWord(int style);

    // The trimmed plan the sheet closed with; none when it was dismissed, nobody is signed in
    // or there is no navigator.
    static QCoro::Task<std::optional<QString>> show(QPointer<QWidget> context, TaskModel task);
};

}  // namespace brevola

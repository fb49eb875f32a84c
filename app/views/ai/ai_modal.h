#pragma once
// The AI create sheet: the user describes a task, a note or a list in a few words and gets a
// draft back ({"title", "description"} for a task or a note, {"title", "content"} for a list,
// the items joined by commas). The sheet asks for a signed-in user first.

#include "services/ai/ai_service.h"
#include "widgets/tasks_bottom_sheet_ai_text.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QWidget;

namespace brevola {

class AiModal {
public:
    // The draft the sheet closed with; none when it was dismissed, nobody is signed in (the
    // sign-in snackbar shows instead) or there is no navigator.
    static QCoro::Task<std::optional<AiResult>> show(QPointer<QWidget> context,
                                                     AiType type = AiType::task);
};

}  // namespace brevola

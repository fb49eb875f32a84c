/*
 * Two coroutines that get something from the AI: one opens a prompt sheet and waits for the result
 * it is popped with, the other asks the service for a plan directly. Both give nullopt when there
 * is nothing to use.
 */
#include "views/task_screen/full_screen_task/ai_requests.h"

#include "generated/current_texts.h"
#include "services/ai/ai_service.h"
#include "shell/navigator.h"
#include "widgets/app_snackbar.h"
#include "widgets/control_services.h"
#include "widgets/tasks_bottom_sheet_container.h"
#include "widgets/text_controller.h"
#include "widgets/themed.h"

namespace brevola {

QCoro::Task<std::optional<AiResult>> AiModal::show(QPointer<QWidget> context, AiType type) {
    Navigator* nav = Navigator::of(context);
    if (!nav)
        co_return std::nullopt;
    auto* controller = new TextController;
    QPointer<Navigator> navigator(nav);
    auto* prompt = new TasksBottomSheetAiText(controller, type, [navigator](AiResult result) {
        if (navigator)
            navigator->pop(QVariant::fromValue(result));
    });
    auto* sheet = new TasksBottomSheetContainer(Themes::tokens().background, {prompt});
    // The prompt needs the controller before the sheet exists, so ownership passes to the sheet
    // only now.
    controller->setParent(sheet);
    auto showing = nav->showSheet(sheet);
    const std::optional<QVariant> value = co_await std::move(showing);
    // Closing the sheet without an AiResult ends here.
    if (!value || !value->canConvert<AiResult>())
        co_return std::nullopt;
    co_return value->value<AiResult>();
}

QCoro::Task<std::optional<QString>> AiHowToModal::show(QPointer<QWidget> context, TaskModel task) {
    const std::shared_ptr<AiService> ai = controlServices().ai;
    std::optional<QString> plan;
    if (ai) {
        auto asking = ai->howToAchieve(task.title, task.text);
        plan = co_await std::move(asking);
    }
    if (plan)
        plan = plan->trimmed();
    // A plan of blanks trims to empty and counts as failed. The context may be gone after the
    // wait, and then no message is shown.
    if (!plan || plan->isEmpty()) {
        if (context)
            AppSnackbar::show(currentTexts().somethingWentWrong(), {.type = SnackType::error});
        co_return std::nullopt;
    }
    co_return plan;
}

}  // namespace brevola

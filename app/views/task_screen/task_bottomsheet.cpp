#include "views/task_screen/task_bottomsheet.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "views/task_screen/task_editor_sheet.h"

#include <QPointer>

namespace brevola {
namespace {

TaskBottomsheet::Opener& opener() {
    static TaskBottomsheet::Opener current = [](QWidget*, const TaskBottomsheet::Request&) {
    };
    return current;
}

TaskBottomsheet::AwaitedOpener& awaitedOpener() {
    static TaskBottomsheet::AwaitedOpener current;
    return current;
}

QCoro::Task<std::optional<QVariant>> openSheet(QPointer<AppScope> scope, QPointer<QWidget> context,
                                               TaskBottomsheet::Request request) {
    if (!scope)
        co_return std::nullopt;
    TaskEditorSheet::Options options;
    options.scope = scope.data();
    options.task = std::move(request.task);
    options.initialCategory = std::move(request.initialCategory);
    options.initialDate = request.initialDate;
    auto showing = TaskEditorSheet::show(context, std::move(options));
    std::optional<QVariant> result = co_await std::move(showing);
    co_return result;
}

}  // namespace

void TaskBottomsheet::show(QWidget* context, std::optional<TaskModel> task,
                           std::optional<QString> initialCategory,
                           std::optional<DateTime> initialDate) {
    const Request request{std::move(task), std::move(initialCategory), std::move(initialDate)};
    if (opener())
        opener()(context, request);
}

void TaskBottomsheet::showForCategory(QWidget* context, QString categoryKey) {
    show(context, std::nullopt, std::move(categoryKey), std::nullopt);
}

QCoro::Task<std::optional<QVariant>> TaskBottomsheet::showAndWait(QWidget* context,
                                                                  Request request) {
    if (!awaitedOpener()) {
        if (opener())
            opener()(context, request);
        co_return std::nullopt;
    }
    auto showing = awaitedOpener()(context, std::move(request));
    std::optional<QVariant> result = co_await std::move(showing);
    co_return result;
}

TaskBottomsheet::Opener TaskBottomsheet::setOpener(Opener next) {
    Opener previous = std::move(opener());
    opener() = next ? std::move(next) : [](QWidget*, const Request&) {
    };
    return previous;
}

TaskBottomsheet::AwaitedOpener TaskBottomsheet::setAwaitedOpener(AwaitedOpener next) {
    AwaitedOpener previous = std::move(awaitedOpener());
    awaitedOpener() = std::move(next);
    return previous;
}

void installTaskBottomsheet(AppScope* scope) {
    QPointer<AppScope> guarded(scope);
    TaskBottomsheet::setAwaitedOpener(
        [guarded](QWidget* context, TaskBottomsheet::Request request) {
            return openSheet(guarded, QPointer<QWidget>(context), std::move(request));
        });
    TaskBottomsheet::setOpener(
        [guarded](QWidget* context, const TaskBottomsheet::Request& request) {
            async::fireAndForget(openSheet(guarded, QPointer<QWidget>(context), request),
                                 QStringLiteral("task sheet"));
        });
}

}  // namespace brevola

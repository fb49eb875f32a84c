#pragma once
// The entry point of the task editor sheet. The frame, the task rows and the category page
// open it through show(); the opener that start-up installs (installTaskBottomsheet) opens
// the real sheet, tests may put their own.

#include "base/date_time.h"
#include "models/task_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

namespace brevola {

class AppScope;

class TaskBottomsheet {
public:
    struct Request {
        std::optional<TaskModel> task;  // none: a new task
        std::optional<QString> initialCategory;
        std::optional<DateTime> initialDate;
    };
    using Opener = std::function<void(QWidget* context, const Request&)>;
    // The same, awaited: the value the sheet closed with (the saved task's key), or none.
    using AwaitedOpener =
        std::function<QCoro::Task<std::optional<QVariant>>(QWidget* context, Request request)>;

    static void show(QWidget* context, std::optional<TaskModel> task,
                     std::optional<QString> initialCategory, std::optional<DateTime> initialDate);
    // A new task in a category (the category page's add button).
    static void showForCategory(QWidget* context, QString categoryKey);
    // Completes when the sheet has closed. Without an awaited opener the plain one is used
    // and the result is none.
    static QCoro::Task<std::optional<QVariant>> showAndWait(QWidget* context, Request request);

    // Installs the opener; gives the previous one.
    static Opener setOpener(Opener opener);
    static AwaitedOpener setAwaitedOpener(AwaitedOpener opener);
};

// Installs the real sheet over the scope's notifiers (start-up).
void installTaskBottomsheet(AppScope* scope);

}  // namespace brevola

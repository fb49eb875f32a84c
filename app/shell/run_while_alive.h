#pragma once
// Runs a task for a widget (or any QObject) and hands its result over only while the owner
// still lives; an error goes to the crash reporter and to the error snackbar (while the owner
// lives). Pages use it instead of checking their own liveness after each await.
//
//     runWhileAlive(this, TaskDatabase::getAll(), [this](QList<TaskModel> tasks) {
//         _model->setRows(std::move(tasks));   // never runs once the page is gone
//     });

#include "base/async/fire_and_forget.h"
#include "services/crash_reporter.h"
#include "widgets/app_snackbar.h"
#include "widgets/shell_texts.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>

namespace brevola {

namespace detail {

inline void reportForOwner(const QPointer<QObject>& owner, std::exception_ptr error,
                           const QString& context) {
    CrashReporter::recordError(error, std::nullopt, context);
    if (owner)
        AppSnackbar::show(shellTexts().somethingWentWrong(), {.type = SnackType::error});
}

template <class T>
QCoro::Task<void> runGuarded(QPointer<QObject> owner, QCoro::Task<T> task,
                             std::function<void(T)> deliver, QString context) {
    try {
        T value = co_await std::move(task);
        if (owner && deliver)
            deliver(std::move(value));
    } catch (...) {
        reportForOwner(owner, std::current_exception(), context);
    }
}

inline QCoro::Task<void> runGuardedVoid(QPointer<QObject> owner, QCoro::Task<void> task,
                                        std::function<void()> deliver, QString context) {
    try {
        co_await std::move(task);
        if (owner && deliver)
            deliver();
    } catch (...) {
        reportForOwner(owner, std::current_exception(), context);
    }
}

}  // namespace detail

template <class T, class Deliver>
void runWhileAlive(QObject* owner, QCoro::Task<T> task, Deliver deliver,
                   QString context = QStringLiteral("page task")) {
    if constexpr (std::is_void_v<T>) {
        async::fireAndForget(detail::runGuardedVoid(
            owner, std::move(task), std::function<void()>(std::move(deliver)), std::move(context)));
    } else {
        async::fireAndForget(detail::runGuarded<T>(owner, std::move(task),
                                                   std::function<void(T)>(std::move(deliver)),
                                                   std::move(context)));
    }
}

// Without a result to hand over: only the error handling.
inline void runWhileAlive(QObject* owner, QCoro::Task<void> task,
                          QString context = QStringLiteral("page task")) {
    runWhileAlive(
        owner, std::move(task), [] {}, std::move(context));
}

}  // namespace brevola

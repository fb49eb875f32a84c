#pragma once
// Notifier services that record what they were asked and answer from their fields: for tests
// of one notifier or one page, where the program's services are not the subject.

#include "view_models/notifiers/notifier_services.h"

#include <qcoro/qcorofuture.h>
#include <QFuture>
#include <QPromise>
#include <QSet>
#include <QStringList>

#include <functional>

#include <memory>

namespace brevola::test {

class RecordingServices : public NotifierServices {
public:
    QCoro::Task<std::optional<QString>> upsertTaskEvent(TaskModel task) override {
        exportedTasks.append(task);
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> upsertEvent(EventsModel event) override {
        exportedEvents.append(event);
        co_return std::nullopt;
    }
    QCoro::Task<void> deleteCalendarEvent(std::optional<QString> eventId) override {
        deletedEvents.append(eventId);
        co_return;
    }
    QCoro::Task<void> rearmAll(QList<TaskModel>, std::function<bool(const TaskModel&)>) override {
        ++rearms;
        if (gate) {
            // Keeps the load running until the test opens the gate.
            QFuture<void> waiting = gate->future();
            co_await waiting;
        }
    }
    QCoro::Task<void> forgetRepeatReminder(QString key) override {
        forgotten.append(key);
        co_return;
    }
    QCoro::Task<bool> cancelReminder(QString key) override {
        cancelled.append(key);
        co_return armed.contains(key);
    }
    void logFirstItemCreated(QString kind) override { firstItems.append(kind); }
    void onListItemCompleted(bool allDone) override { listsCompleted.append(allDone); }
    QCoro::Task<void> deleteImage(QString reference) override {
        deletedImages.append(reference);
        co_return;
    }
    QCoro::Task<bool> confirmDelete() override {
        if (!asking)
            co_return confirm;
        auto answer = asking();
        co_return co_await std::move(answer);
    }

    int rearms = 0;
    std::shared_ptr<QPromise<void>> gate;
    QList<TaskModel> exportedTasks;
    QList<EventsModel> exportedEvents;
    QList<std::optional<QString>> deletedEvents;
    QStringList forgotten;
    QSet<QString> armed;  // keys with a kept reminder
    QStringList cancelled;
    QStringList firstItems;
    QList<bool> listsCompleted;
    QStringList deletedImages;
    bool confirm = true;
    std::function<QCoro::Task<bool>()> asking;  // set: asks through it instead of `confirm`
};

}  // namespace brevola::test

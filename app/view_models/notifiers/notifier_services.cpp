/*
 * Gives bodies to pure virtual hooks, so a derived class must still override them and reaches
 * these only by a qualified call. They do nothing and give the neutral answer: no event id to
 * keep, or a deletion not confirmed.
 */
#include "view_models/notifiers/notifier_services.h"

namespace brevola {

QCoro::Task<std::optional<QString>> NotifierServices::upsertTaskEvent(TaskModel) {
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> NotifierServices::upsertEvent(EventsModel) {
    co_return std::nullopt;
}

QCoro::Task<void> NotifierServices::deleteCalendarEvent(std::optional<QString>) {
    co_return;
}

QCoro::Task<void> NotifierServices::rearmAll(QList<TaskModel>,
                                             std::function<bool(const TaskModel&)>) {
    co_return;
}

QCoro::Task<void> NotifierServices::forgetRepeatReminder(QString) {
    co_return;
}

QCoro::Task<void> NotifierServices::cancelNotification(qint64) {
    co_return;
}

void NotifierServices::logFirstItemCreated(QString) {}

void NotifierServices::onListItemCompleted(bool) {}

QCoro::Task<void> NotifierServices::deleteImage(QString) {
    co_return;
}

// False counts as a refusal, so nothing is deleted without an explicit "Yes".
QCoro::Task<bool> NotifierServices::confirmDelete() {
    co_return false;
}

}  // namespace brevola

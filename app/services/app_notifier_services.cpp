/*
 * Forwards the notifiers' requests to the calendar, reminder, analytics, review and image
 * services, holding no state but the delete confirmation. Most methods hand back the service's own
 * task for the caller to await; the analytics and review hooks start theirs and return at once.
 */
#include "services/app_notifier_services.h"

#include "base/async/fire_and_forget.h"
#include "services/analytics/analytics_service.h"
#include "services/calendar_sync_service.h"
#include "services/images/image_storage.h"
#include "services/notifications_service.h"
#include "services/repeat_reminders.h"
#include "services/review_service.h"

#include <stdexcept>

namespace brevola {

AppNotifierServices::AppNotifierServices(Confirm confirmDelete)
    : _confirmDelete(std::move(confirmDelete)) {
    // Tests the member because the parameter has already been moved from; refusing an empty
    // function here means confirmDelete can call it unchecked.
    if (!_confirmDelete)
        throw std::invalid_argument("AppNotifierServices: no delete confirmation");
}

QCoro::Task<std::optional<QString>> AppNotifierServices::upsertTaskEvent(TaskModel task) {
    return CalendarSyncService::instance().upsertTask(std::move(task));
}

QCoro::Task<std::optional<QString>> AppNotifierServices::upsertEvent(EventsModel event) {
    return CalendarSyncService::instance().upsertEvent(std::move(event));
}

QCoro::Task<void> AppNotifierServices::deleteCalendarEvent(std::optional<QString> eventId) {
    return CalendarSyncService::instance().deleteCalendarEvent(std::move(eventId));
}

QCoro::Task<void> AppNotifierServices::rearmAll(QList<TaskModel> tasks,
                                                std::function<bool(const TaskModel&)> skipToday) {
    return RepeatReminders::rearmAll(std::move(tasks), std::move(skipToday));
}

QCoro::Task<void> AppNotifierServices::forgetRepeatReminder(QString key) {
    return RepeatReminders::forget(std::move(key));
}

QCoro::Task<bool> AppNotifierServices::cancelReminder(QString key) {
    // This local copy keeps the service alive while the coroutine is suspended in the
    // cancellation.
    std::shared_ptr<NotificationsService> service = NotificationsService::sharedInstance();
    // Must be read before cancelFor, which takes the key by move. The result therefore tells
    // whether a reminder id was stored beforehand, not how the cancelling went.
    const bool kept = service->storedReminderId(key).has_value();
    QCoro::Task<void> cancelling = service->cancelFor(std::move(key));
    co_await std::move(cancelling);
    co_return kept;
}

void AppNotifierServices::logFirstItemCreated(QString kind) {
    // The caller gets no result and does not wait; the text is the label passed along with the
    // task.
    async::fireAndForget(AnalyticsService::logFirstItemCreated(std::move(kind)),
                         QStringLiteral("analytics"));
}

void AppNotifierServices::onListItemCompleted(bool allDone) {
    async::fireAndForget(ReviewService::instance().onListItemCompleted(allDone),
                         QStringLiteral("review"));
}

QCoro::Task<void> AppNotifierServices::deleteImage(QString reference) {
    return ImageStorage::remove(std::move(reference));
}

QCoro::Task<bool> AppNotifierServices::confirmDelete() {
    return _confirmDelete();
}

}  // namespace brevola

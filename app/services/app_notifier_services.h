#pragma once
// The program's services behind the record notifiers: the device calendar
// (CalendarSyncService), repeat reminders (RepeatReminders), record reminders
// (NotificationsService, one key form: "reminder_id_" + key), the first-item usage hook
// (AnalyticsService), the review service's list completions (ReviewService), the image folder
// (ImageStorage) and the delete confirmation the user interface asks with.

#include "view_models/notifiers/notifier_services.h"

#include <functional>

namespace brevola {

class AppNotifierServices : public NotifierServices {
public:
    using Confirm = std::function<QCoro::Task<bool>()>;
    // The confirmation comes from the user interface (it opens a dialog); it must be given.
    explicit AppNotifierServices(Confirm confirmDelete);

    QCoro::Task<std::optional<QString>> upsertTaskEvent(TaskModel task) override;
    QCoro::Task<std::optional<QString>> upsertEvent(EventsModel event) override;
    QCoro::Task<void> deleteCalendarEvent(std::optional<QString> eventId) override;
    QCoro::Task<void> rearmAll(QList<TaskModel> tasks,
                               std::function<bool(const TaskModel&)> skipToday) override;
    QCoro::Task<void> forgetRepeatReminder(QString key) override;
    QCoro::Task<bool> cancelReminder(QString key) override;
    void logFirstItemCreated(QString kind) override;
    void onListItemCompleted(bool allDone) override;
    QCoro::Task<void> deleteImage(QString reference) override;
    QCoro::Task<bool> confirmDelete() override;

private:
    Confirm _confirmDelete;
};

}  // namespace brevola

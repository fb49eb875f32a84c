#pragma once
// What the record notifiers ask of the services around them: the device calendar, repeat
// reminders, notifications, the analytics and review hooks, image files and the delete
// confirmation. Every default is what this platform does while the service is not plugged
// in: the calendar keeps the old event id, reminders and hooks do nothing, the confirmation
// answers no.

#include "models/events_model.h"
#include "models/task_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace brevola {

class NotifierServices {
public:
    virtual ~NotifierServices() = default;

    // Device calendar: the event id to keep, none when nothing is to change.
    virtual QCoro::Task<std::optional<QString>> upsertTaskEvent(TaskModel task);
    virtual QCoro::Task<std::optional<QString>> upsertEvent(EventsModel event);
    virtual QCoro::Task<void> deleteCalendarEvent(std::optional<QString> eventId);

    // Repeat reminders: re-arms every repeating task (skipping today where skipToday says so);
    // forgets what was armed for a task key.
    virtual QCoro::Task<void> rearmAll(QList<TaskModel> tasks,
                                       std::function<bool(const TaskModel&)> skipToday);
    virtual QCoro::Task<void> forgetRepeatReminder(QString key);

    // Notifications: cancels the armed notification with this id.
    virtual QCoro::Task<void> cancelNotification(qint64 id);

    // Hooks that send nothing on the desktop.
    virtual void logFirstItemCreated(QString kind);
    virtual void onListItemCompleted(bool allDone);

    // Image storage: deletes a stored image (nothing for an empty reference).
    virtual QCoro::Task<void> deleteImage(QString reference);

    // The delete confirmation without its warning line; true only for "Yes".
    virtual QCoro::Task<bool> confirmDelete();
};

}  // namespace brevola

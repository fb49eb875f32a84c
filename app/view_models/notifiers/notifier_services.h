#pragma once
// What the record notifiers ask of the services around them: the device calendar, repeat
// reminders, reminders of records, the analytics and review hooks, image files and the delete
// confirmation. Every hook is pure: the program's implementation (services/
// app_notifier_services.h) reaches the real service of each, tests give their own.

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
    virtual QCoro::Task<std::optional<QString>> upsertTaskEvent(TaskModel task) = 0;
    virtual QCoro::Task<std::optional<QString>> upsertEvent(EventsModel event) = 0;
    virtual QCoro::Task<void> deleteCalendarEvent(std::optional<QString> eventId) = 0;

    // Repeat reminders: re-arms every repeating task (skipping today where skipToday says so);
    // forgets what was armed for a task key.
    virtual QCoro::Task<void> rearmAll(QList<TaskModel> tasks,
                                       std::function<bool(const TaskModel&)> skipToday) = 0;
    virtual QCoro::Task<void> forgetRepeatReminder(QString key) = 0;

    // A record's reminder: cancels the notification whose id is kept for the record key and
    // forgets that id; true when one was kept.
    virtual QCoro::Task<bool> cancelReminder(QString key) = 0;

    // Usage and review hooks.
    virtual void logFirstItemCreated(QString kind) = 0;
    virtual void onListItemCompleted(bool allDone) = 0;

    // Image storage: deletes a stored image (nothing for an empty reference).
    virtual QCoro::Task<void> deleteImage(QString reference) = 0;

    // The delete confirmation without its warning line; true only for "Yes".
    virtual QCoro::Task<bool> confirmDelete() = 0;
};

}  // namespace brevola

#pragma once
// Copies dated tasks and events one way into a calendar of the device's calendar service and
// deletes such copies again. Export is on only while "sync_to_calendar" is true and
// "sync_calendar_id" names a calendar; every failure ends with the record's previous event id,
// which its notifier then keeps.

#include "base/date_time.h"
#include "models/events_model.h"
#include "models/task_model.h"
#include "platform/services/device_calendar.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace brevola {

class SharedPreferencesService;

class CalendarSyncService {
public:
    struct Options {
        std::function<std::shared_ptr<SharedPreferencesService>()> prefs{};  // none: sharedPrefs()
        std::function<std::shared_ptr<DeviceCalendar>()> calendar{};         // none: no calendar
        std::chrono::milliseconds limit = std::chrono::seconds(15);          // per calendar write
    };

    explicit CalendarSyncService(Options options);

    static CalendarSyncService& instance();
    static std::shared_ptr<CalendarSyncService> sharedInstance();
    static std::shared_ptr<CalendarSyncService> setInstance(
        std::shared_ptr<CalendarSyncService> service);

    // The event id to keep on the record afterwards.
    QCoro::Task<std::optional<QString>> upsertTask(TaskModel task);
    QCoro::Task<std::optional<QString>> upsertEvent(EventsModel event);
    // Failures are printed, not thrown.
    QCoro::Task<void> deleteCalendarEvent(std::optional<QString> eventId);

    // Whether the task has a due date that reads ("dd/MM/yyyy").
    static bool shouldSyncTask(const TaskModel& task);
    static std::optional<DateTime> dueDate(const TaskModel& task);
    // What an export hands to the calendar (none for a task without a due date).
    static std::optional<CalendarEvent> calendarEventFor(const TaskModel& task,
                                                         const QString& calendarId);
    static CalendarEvent calendarEventFor(const EventsModel& event, const QString& calendarId);
    // A date with a stored time text, local; see the rules in the source.
    static DateTime combineDateAndTime(const DateTime& date, const std::optional<QString>& time,
                                       const std::optional<DateTime>& fallbackHourOffsetFrom);
    // A stored time of day ("14:30", "2:30 PM", "2:30 nachm.", ...), or none.
    static std::optional<std::pair<int, int>> parseTimeOfDay(const QString& text);

private:
    SharedPreferencesService& prefs() const;
    std::shared_ptr<DeviceCalendar> calendar() const;
    QCoro::Task<bool> shouldSync();
    QCoro::Task<std::optional<QString>> write(CalendarEvent event, std::optional<QString> current,
                                              QString label);

    Options _options;
};

}  // namespace brevola

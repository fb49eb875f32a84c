/*
 * Mirrors tasks and events into a calendar of the device. The calendarEventFor() overloads turn a
 * model into a CalendarEvent, with dueDate(), parseTimeOfDay() and combineDateAndTime() reading
 * the stored date and time texts. The upsert coroutines ask shouldSync() first, then build the
 * event and pass it to write(), which gives the id for the caller to keep. Syncing is a side
 * matter to the caller: exceptions during these steps end as a debug line or in silence, and the
 * id known before is returned. Preferences and device come from the options, and one shared
 * instance sits in instanceSlot().
 */
#include "services/calendar_sync_service.h"

#include "base/async/timeout.h"
#include "services/debug_console.h"
#include "services/shared_preferences_service.h"

#include <QRegularExpression>
#include <QStringList>

namespace brevola {
namespace {

// A function-local static, so the slot exists from its first use, whatever the order in which
// other globals are set up.
std::shared_ptr<CalendarSyncService>& instanceSlot() {
    static std::shared_ptr<CalendarSyncService> slot;
    return slot;
}

// An exception_ptr can be read only by throwing it again. It must not be null; the callers pass
// std::current_exception() from inside a handler.
QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Day-period markers of the nine languages' 12-hour forms (lower case, dots kept).
bool isPm(const QString& m) {
    static const QStringList pm{
        QStringLiteral("pm"),     QStringLiteral("p.m."),   QStringLiteral("p. m."),
        QStringLiteral("nachm."), QStringLiteral("μ.μ."),   QStringLiteral("μμ"),
        QStringLiteral("오후"),   QStringLiteral("अपराह्न"), QStringLiteral("da tarde")};
    // Compares whole strings, so the marker must come trimmed, in lower case and with plain
    // blanks, as parseTimeOfDay() prepares it.
    return pm.contains(m);
}
bool isAm(const QString& m) {
    static const QStringList am{
        QStringLiteral("am"),    QStringLiteral("a.m."),   QStringLiteral("a. m."),
        QStringLiteral("vorm."), QStringLiteral("π.μ."),   QStringLiteral("πμ"),
        QStringLiteral("오전"),  QStringLiteral("पूर्वाह्न"), QStringLiteral("da manhã")};
    return am.contains(m);
}

}  // namespace

CalendarSyncService::CalendarSyncService(Options options) : _options(std::move(options)) {}

CalendarSyncService& CalendarSyncService::instance() {
    // The reference is good as long as the slot or another holder keeps the service; code that may
    // outlast a setInstance() should hold sharedInstance().
    return *sharedInstance();
}

std::shared_ptr<CalendarSyncService> CalendarSyncService::sharedInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_shared<CalendarSyncService>(Options{});
    }
    return slot;
}

// Returns the previous service, so that a caller can put it back. Setting null empties the slot,
// and the next sharedInstance() makes a new default one.
std::shared_ptr<CalendarSyncService> CalendarSyncService::setInstance(
    std::shared_ptr<CalendarSyncService> service) {
    return std::exchange(instanceSlot(), std::move(service));
}

SharedPreferencesService& CalendarSyncService::prefs() const {
    if (_options.prefs) {
        if (auto p = _options.prefs()) {
            return *p;
        }
    }
    // Reached without a provider or when it gives null. The qualified name is needed: a bare
    // prefs() would call this method again without end.
    return brevola::prefs();
}

// Null means that there is no device calendar; callers check for it and do nothing then.
std::shared_ptr<DeviceCalendar> CalendarSyncService::calendar() const {
    return _options.calendar ? _options.calendar() : nullptr;
}

// Reads day/month/year: "31/12/2024" is the last day of December. Empty text, other forms and
// impossible dates such as "31/2/2024" give none, and the task is then not synced.
std::optional<DateTime> CalendarSyncService::dueDate(const TaskModel& task) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{1,4})$"));
    const QString text = task.tobedone.trimmed();
    const auto match = pattern.match(text);
    if (text.isEmpty() || !match.hasMatch()) {
        return std::nullopt;
    }
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int year = match.captured(3).toInt();
    // The month is tested first, so daysInMonth() is asked about a real month only.
    if (month < 1 || month > 12 || day < 1 || day > DateTime::daysInMonth(year, month)) {
        return std::nullopt;
    }
    return DateTime(year, month, day);
}

bool CalendarSyncService::shouldSyncTask(const TaskModel& task) {
    return dueDate(task).has_value();
}

std::optional<CalendarEvent> CalendarSyncService::calendarEventFor(const TaskModel& task,
                                                                   const QString& calendarId) {
    const std::optional<DateTime> due = dueDate(task);
    if (!due) {
        return std::nullopt;
    }
    CalendarEvent event;
    event.calendarId = calendarId;
    // The id from an earlier write goes along, or none for a task that was not written yet.
    event.eventId = task.calendarEventId;
    event.title = task.title;
    // A task has a day but no time of day, so it takes the hour from 9:00 to 10:00.
    event.start = DateTime(due->year(), due->month(), due->day(), 9);
    event.end = event.start + std::chrono::seconds(3600);
    QStringList parts;
    if (const QString text = task.text.trimmed(); !text.isEmpty()) {
        parts.append(text);
    }
    if (task.howToAchieve) {
        if (const QString plan = task.howToAchieve->trimmed(); !plan.isEmpty()) {
            parts.append(plan);
        }
    }
    // Text and plan are separated by a blank line; when both are blank the description stays
    // unset.
    if (!parts.isEmpty()) {
        event.description = parts.join(QStringLiteral("\n\n"));
    }
    return event;
}

CalendarEvent CalendarSyncService::calendarEventFor(const EventsModel& source,
                                                    const QString& calendarId) {
    CalendarEvent event;
    event.calendarId = calendarId;
    event.eventId = source.calendarEventId;
    event.title = source.title;
    // All-day needs both times to be absent; one time alone makes it a timed event.
    if (!source.startTime && !source.endTime) {
        const DateTime& s = source.startDate;
        const DateTime& e = source.endDate;
        event.allDay = true;
        // The day's numbers are put into UTC unchanged, not converted: 5 March stays 5 March
        // whatever the local zone. The end is the last minute of the last day.
        event.start = DateTime::utc(s.year(), s.month(), s.day());
        event.end = DateTime::utc(e.year(), e.month(), e.day(), 23, 59);
    } else {
        event.start = combineDateAndTime(source.startDate, source.startTime, std::nullopt);
        // The start is passed as fallback, so it has to be computed first: a start of 14:00
        // without an end time ends at 15:00.
        event.end = combineDateAndTime(source.endDate, source.endTime, event.start);
    }
    return event;
}

// Gives hour and minute on the 24-hour clock, or none for text it does not understand. "14.30"
// gives 14:30, "3:05 pm" and "오후 3:05" give 15:05.
std::optional<std::pair<int, int>> CalendarSyncService::parseTimeOfDay(const QString& text) {
    // The marker may stand before (Korean) or after the digits; blanks may be non-breaking.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\D*?)\\s*(\\d{1,2})[:.](\\d{2})\\s*(.*?)\\s*$"));
    QString normalised = text;
    // Done before matching, since the marker lists hold plain blanks: "p. m." with a narrow
    // non-breaking space inside would not be found in them.
    normalised.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    const auto match = pattern.match(normalised);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    int hour = match.captured(2).toInt();
    const int minute = match.captured(3).toInt();
    const QString before = match.captured(1).trimmed().toLower();
    const QString after = match.captured(4).trimmed().toLower();
    // Text on both sides, as in "am 3:00 pm", is ambiguous and refused.
    if (!before.isEmpty() && !after.isEmpty()) {
        return std::nullopt;
    }
    const QString marker = before.isEmpty() ? after : before;
    if (minute > 59) {
        return std::nullopt;
    }
    // Without a marker the 24-hour clock holds, 0 to 23; with one the hour must be 1 to 12, so
    // "14:00 pm" is refused.
    if (marker.isEmpty()) {
        if (hour > 23) {
            return std::nullopt;
        }
    } else if (hour < 1 || hour > 12) {
        return std::nullopt;
    } else if (isPm(marker)) {
        // The remainder handles noon: 12 pm becomes 0 + 12 = 12, and 3 pm becomes 15.
        hour = hour % 12 + 12;
    } else if (isAm(marker)) {
        // Midnight: 12 am becomes 0, other hours stay.
        hour = hour % 12;
    } else {
        return std::nullopt;
    }
    return std::pair{hour, minute};
}

// A given time wins; without one the result is an hour after the fallback, and without a fallback
// 23:59 of the date.
DateTime CalendarSyncService::combineDateAndTime(
    const DateTime& date, const std::optional<QString>& time,
    const std::optional<DateTime>& fallbackHourOffsetFrom) {
    if (time && !time->isEmpty()) {
        int hour = 0;
        int minute = 0;
        if (const auto parsed = parseTimeOfDay(*time)) {
            std::tie(hour, minute) = *parsed;
        } else {
            // Catches forms that the parser refuses: "14:30:00" leaves ":00" where a marker would
            // stand, and splitting at the colons still gives 14 and 30.
            const QStringList parts = time->split(QLatin1Char(':'));
            hour = parts.value(0).trimmed().toInt();  // 0 when not a number
            minute = parts.size() > 1 ? parts[1].trimmed().toInt() : 0;
        }
        return DateTime(date.year(), date.month(), date.day(), hour, minute);
    }
    if (fallbackHourOffsetFrom) {
        return *fallbackHourOffsetFrom + std::chrono::hours(1);
    }
    return DateTime(date.year(), date.month(), date.day(), 23, 59);
}

QCoro::Task<bool> CalendarSyncService::shouldSync() {
    SharedPreferencesService& p = prefs();
    // Settings come first, so the device is not asked anything while syncing is off or no calendar
    // is chosen.
    if (!p.syncToCalendar() || !p.syncCalendarId()) {
        co_return false;
    }
    auto device = calendar();
    if (!device) {
        co_return false;
    }
    QCoro::Task<CalendarResult<bool>> asking = device->hasPermissions();
    const CalendarResult<bool> permission = co_await std::move(asking);
    // A successful answer without a value counts as no permission.
    co_return permission.isSuccess&& permission.data.value_or(false);
}

// Takes its arguments by value, because the coroutine still needs them after it was suspended.
// Returns the id from the device, or current when there is no device, the write fails or the limit
// passes, so the caller can store the result without losing a known id.
QCoro::Task<std::optional<QString>> CalendarSyncService::write(CalendarEvent event,
                                                               std::optional<QString> current,
                                                               QString label) {
    auto device = calendar();
    if (!device) {
        co_return current;
    }
    try {
        QCoro::Task<CalendarResult<QString>> writing =
            async::withTimeout(device->createOrUpdateEvent(std::move(event)), _options.limit);
        const CalendarResult<QString> result = co_await std::move(writing);
        // Success without an id falls through to current.
        if (result.isSuccess && result.data) {
            co_return result.data;
        }
    } catch (const async::TimeoutError&) {
        // Like a failure, without a line.
    } catch (...) {
        debugPrint(label + QStringLiteral(" failed: ") + describe(std::current_exception()) +
                   QStringLiteral("\n"));
    }
    co_return current;
}

QCoro::Task<std::optional<QString>> CalendarSyncService::upsertTask(TaskModel task) {
    // Copied ahead of the try block, so the id is at hand on every path, the one after an
    // exception included.
    const std::optional<QString> current = task.calendarEventId;
    try {
        QCoro::Task<bool> checking = shouldSync();
        if (!co_await std::move(checking)) {
            co_return current;
        }
        // The preference is read again after the wait and may have been cleared meanwhile;
        // value_or() avoids reading an empty optional.
        const auto event = calendarEventFor(task, prefs().syncCalendarId().value_or(QString()));
        if (!event) {
            co_return current;
        }
        QCoro::Task<std::optional<QString>> writing =
            write(*event, current, QStringLiteral("CalendarSyncService.upsertTask"));
        co_return co_await std::move(writing);
    } catch (...) {
        debugPrint(QStringLiteral("CalendarSyncService.upsertTask failed: ") +
                   describe(std::current_exception()) + QStringLiteral("\n"));
    }
    co_return current;
}

// Works like upsertTask(), but an event has its dates as fields, so there is no case without a
// calendar event to write.
QCoro::Task<std::optional<QString>> CalendarSyncService::upsertEvent(EventsModel source) {
    const std::optional<QString> current = source.calendarEventId;
    try {
        QCoro::Task<bool> checking = shouldSync();
        if (!co_await std::move(checking)) {
            co_return current;
        }
        const CalendarEvent event =
            calendarEventFor(source, prefs().syncCalendarId().value_or(QString()));
        QCoro::Task<std::optional<QString>> writing =
            write(event, current, QStringLiteral("CalendarSyncService.upsertEvent"));
        co_return co_await std::move(writing);
    } catch (...) {
        debugPrint(QStringLiteral("CalendarSyncService.upsertEvent failed: ") +
                   describe(std::current_exception()) + QStringLiteral("\n"));
    }
    co_return current;
}

// Does not look at syncToCalendar(), so an entry written earlier can still be removed after
// syncing was switched off. A chosen calendar, a device and its permission are needed all the
// same; if one is missing, nothing happens.
QCoro::Task<void> CalendarSyncService::deleteCalendarEvent(std::optional<QString> eventId) {
    try {
        // Without an id the item was not written to a calendar, so there is nothing to delete.
        if (!eventId || eventId->isEmpty()) {
            co_return;
        }
        const std::optional<QString> calendarId = prefs().syncCalendarId();
        auto device = calendar();
        if (!calendarId || !device) {
            co_return;
        }
        QCoro::Task<CalendarResult<bool>> asking = device->hasPermissions();
        const CalendarResult<bool> permission = co_await std::move(asking);
        if (!permission.isSuccess || !permission.data.value_or(false)) {
            co_return;
        }
        QCoro::Task<CalendarResult<bool>> deleting = device->deleteEvent(*calendarId, *eventId);
        co_await std::move(deleting);
    } catch (...) {
        debugPrint(QStringLiteral("CalendarSyncService.deleteCalendarEvent failed: ") +
                   describe(std::current_exception()));
    }
}

}  // namespace brevola

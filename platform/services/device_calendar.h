#pragma once
// The device's calendar service: a permission check, creating or updating one event, deleting
// one. Results report failure in a flag rather than by throwing.

#include "base/date_time.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace brevola {

template <typename T>
struct CalendarResult {
    bool isSuccess = false;
    std::optional<T> data;
    QStringList errors;
};

enum class CalendarAvailability { busy, free, tentative, unavailable };

struct CalendarEvent {
    QString calendarId;
    std::optional<QString> eventId;  // none: create
    QString title;
    DateTime start;  // instants
    DateTime end;
    std::optional<QString> description;
    QStringList attendees;
    CalendarAvailability availability = CalendarAvailability::busy;
    bool allDay = false;

    friend bool operator==(const CalendarEvent&, const CalendarEvent&) = default;
};

class DeviceCalendar {
public:
    virtual ~DeviceCalendar() = default;
    virtual QCoro::Task<CalendarResult<bool>> hasPermissions() = 0;
    // The id of the created or updated event.
    virtual QCoro::Task<CalendarResult<QString>> createOrUpdateEvent(CalendarEvent event) = 0;
    virtual QCoro::Task<CalendarResult<bool>> deleteEvent(QString calendarId, QString eventId) = 0;
};

}  // namespace brevola

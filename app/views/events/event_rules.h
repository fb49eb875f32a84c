#pragma once
// The calendar rules of the events screens, without widgets: which events cover a day, the
// hour rows of the day calendar and the events each lists, the cards' subtitles, the time
// texts the editor sheet stores and reads back, the week strip's dates, order and moves, the
// month list, and the manage page's filter, order and subtitles.

#include "base/date_time.h"
#include "models/events_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace brevola {

// The date part of a value: its year, month and day at local midnight.
DateTime dayOf(const DateTime& value);
// Today at local midnight.
DateTime today();
bool sameDay(const DateTime& a, const DateTime& b);

// The day calendar's and the month calendar's test: `day` is strictly before the end + 24 h
// and strictly after the start - `startSlack`; failing that a birthday covers every day with
// the month and day of its start. The week strip uses no slack (its dates carry a time).
bool coversDay(const EventsModel& event, const DateTime& day,
               Duration startSlack = std::chrono::hours(24));

// Without a start time (or a blank one) an event is an all-day event.
bool isAllDay(const EventsModel& event);

// The 24 labels of the hour rows: "00:00".."23:00" on a 24-hour clock, else "12 AM".."11 PM".
QStringList hourLabels(bool use24Hour);
// The hour a row's label stands for; the current hour when it does not read.
int hourOfLabel(const QString& label, bool use24Hour);
// A stored time as the hour rows read it: "HH:mm", "h:mm a" or "h a" (English), strictly.
std::optional<QTime> parseSlotTime(const QString& text);
// Whether the row of `hour` lists the timed event (a span over midnight ends the next day).
bool listedInHour(const EventsModel& event, int hour);

// N: the whole days from `day` to the event's end (truncated, negative when past), "0" on
// the same date.
QString daysRemaining(const EventsModel& event, const DateTime& day);
// P: the share of the event's span that has gone by, "100%" for a one-day event.
QString elapsedShare(const EventsModel& event, const DateTime& day);
// The second line of a card in the day calendar.
QString daySubtitle(const EventsModel& event, const DateTime& day, const QString& allDayLabel,
                    const QString& daysRemainingLabel);

// The time text the editor stores (the display locale's hour and minute form) and its reading
// back: a text of more than 5 characters in that form, else exactly "HH:mm"; none otherwise.
QString formatTimeOfDay(const QTime& time);
std::optional<QTime> parseTimeOfDay(const QString& text);

// The week strip: 30 dates from Monday of the week of `created`, keeping its time of day.
QList<DateTime> weekColumnDates(const DateTime& created);
// Whether a Sunday column gets the gap before it (not the first, same month as the one before).
bool weekGapBefore(const QList<DateTime>& dates, int index);
// Negative, zero or positive by start time ("H:mm"); a missing or odd time counts as equal.
int compareStartTimes(const EventsModel& a, const EventsModel& b);
// The events of one column, in start-time order (stable).
QList<EventsModel> weekColumnEvents(const QList<EventsModel>& events, const DateTime& column);
// Whether a drop on `target` does nothing (the column the drag came from, or the start day).
bool dropIgnored(const EventsModel& event, const DateTime& dragStart, const DateTime& target);
// The event moved to `day` (00:00): a later start than the end, a birthday or a meeting
// become one-day events.
EventsModel movedTo(const EventsModel& event, const DateTime& day);

// The month calendar: every day from the first of this month a year back to the end of this
// month a year ahead (no day twice across a DST change), the first of each of their months,
// and the index of today's month.
QList<DateTime> monthListDays(const DateTime& now);
QList<DateTime> monthListMonths(const QList<DateTime>& days);
int monthListInitialSection(const QList<DateTime>& months, const DateTime& now);
// Blank cells before the month's first day (the week starts on Monday).
int leadingBlankCells(const DateTime& firstOfMonth);

// The manage page.
enum class EventsFilter { upcoming, past, all };
// A birthday is never past; another event is past when its end day is before today.
bool isPast(const EventsModel& event, const DateTime& today);
// A birthday's next anniversary from today (this year's, or next year's when passed); the
// start day otherwise.
DateTime sortDate(const EventsModel& event, const DateTime& today);
// The date its month header is made from under the filter.
DateTime headerDate(const EventsModel& event, EventsFilter filter, const DateTime& today);
QList<EventsModel> visibleEvents(const QList<EventsModel>& events, EventsFilter filter,
                                 const QString& search, const DateTime& today);
QString manageSubtitle(const EventsModel& event, const QString& locale, const QString& allDayLabel);

}  // namespace brevola

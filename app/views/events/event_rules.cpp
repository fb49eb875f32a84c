/*
 * Answers the date and time questions of the events screens from plain values; no state is kept
 * between calls, though some functions read the clock. coversDay() decides which events a day
 * shows, and dayOf() brings a value to local midnight for the comparisons. The hour rows read
 * stored times with parseSlotTime(), the editor with parseTimeOfDay(), which also reads what
 * formatTimeOfDay() writes. On the manage page visibleEvents() filters with isPast() and sorts by
 * the date that headerDate() returns. A `today` passed in must be at local midnight, as today()
 * gives it.
 */
#include "views/events/event_rules.h"

#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace brevola {
namespace {

// Durations are counted in microseconds; LL keeps the product out of 32-bit arithmetic.
constexpr std::int64_t kDayUs = 24LL * 3600 * 1000 * 1000;

bool isBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

// Whole days of a difference, truncated toward zero.
std::int64_t wholeDays(const Duration& d) {
    return d.count() / kDayUs;
}

// Our own stored times may hold the narrow or the no-break space of the locale data; the
// readers take them as plain blanks.
QString plainBlanks(QString text) {
    text.replace(QChar(0x202F), QLatin1Char(' '));
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    return text;
}

// Both dates are set in the present year, so neither the year of birth nor the year of the day
// shown plays a part. In a year without 29 February a start on that day carries over to 1 March,
// and the birthday shows there.
bool birthdayOn(const EventsModel& event, const DateTime& day) {
    if (event.eventType != EventType::birthday)
        return false;
    const int year = DateTime::now().year();
    return DateTime(year, day.month(), day.day())
        .isAtSameMomentAs(DateTime(year, event.startDate.month(), event.startDate.day()));
}

}  // namespace

DateTime dayOf(const DateTime& value) {
    const DateTime local = value.isUtc() ? value.toLocal() : value;
    return DateTime(local.year(), local.month(), local.day());
}

DateTime today() {
    return dayOf(DateTime::now());
}

// Compares the fields as they stand, with no change of time zone: bring a UTC value to local time
// with dayOf() before comparing it with a local one.
bool sameDay(const DateTime& a, const DateTime& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

bool coversDay(const EventsModel& event, const DateTime& day, Duration startSlack) {
    try {
        // Both bounds are strict. For an event from 10 to 12 June, both at 00:00, and a slack of
        // 24 hours, the day must lie after 9 June 00:00 and before 13 June 00:00, so the midnights
        // of 10, 11 and 12 June pass. Without the slack the first of them would be lost.
        if (day.isBefore(event.endDate.add(std::chrono::hours(24))) &&
            day.isAfter(event.startDate.subtract(startSlack)))
            return true;
        return birthdayOn(event, day);
    } catch (const std::exception&) {
        return false;  // a date out of range: the event is left out
    }
}

bool isAllDay(const EventsModel& event) {
    return isBlank(event.startTime);
}

QStringList hourLabels(bool use24Hour) {
    QStringList labels;
    // A fixed English locale, whatever the display language: hourOfLabel() reads the labels back
    // with the same locale and matching forms, so a change here needs one there. Hour 13 gives
    // "13:00" or "1 PM".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int h = 0; h < 24; ++h) {
        const QTime time(h, 0);
        labels << (use24Hour ? english.toString(time, QStringLiteral("HH")) + QStringLiteral(":00")
                             : english.toString(time, QStringLiteral("h AP")));
    }
    return labels;
}

int hourOfLabel(const QString& label, bool use24Hour) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QTime time =
        english.toTime(label, use24Hour ? QStringLiteral("HH:mm") : QStringLiteral("h AP"));
    return time.isValid() ? time.hour() : DateTime::now().hour();
}

std::optional<QTime> parseSlotTime(const QString& text) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString plain = plainBlanks(text.trimmed());
    for (const QString& format :
         {QStringLiteral("HH:mm"), QStringLiteral("h:mm AP"), QStringLiteral("h AP")}) {
        const QTime time = english.toTime(plain, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

// Works on times of day alone: everything is set on today's date and the event's own dates are not
// looked at, so the day has to be tested separately, as with coversDay().
bool listedInHour(const EventsModel& event, int hour) {
    if (!event.startTime || !event.endTime)
        return false;
    const std::optional<QTime> from = parseSlotTime(*event.startTime);
    const std::optional<QTime> to = parseSlotTime(*event.endTime);
    if (!from || !to)
        return false;
    const DateTime now = DateTime::now();
    const DateTime slotStart(now.year(), now.month(), now.day(), hour);
    const DateTime slotEnd = slotStart.add(std::chrono::hours(1));
    const DateTime start(now.year(), now.month(), now.day(), from->hour(), from->minute());
    DateTime end(now.year(), now.month(), now.day(), to->hour(), to->minute());
    // From 23:00 to 01:00 the end becomes 01:00 tomorrow, so the row of hour 23 finds it after its
    // own start. Left on today, the end would come before the start and no row would list the
    // event.
    if (end.isBefore(start))
        end = end.addDays(1);  // a span over midnight
    return !end.isAtSameMomentAs(slotStart) && !start.isAfter(slotEnd) && end.isAfter(slotStart);
}

QString daysRemaining(const EventsModel& event, const DateTime& day) {
    if (sameDay(event.endDate, day))
        return QStringLiteral("0");
    return QString::number(wholeDays(event.endDate - day));
}

QString elapsedShare(const EventsModel& event, const DateTime& day) {
    const DateTime startDay = dayOf(event.startDate);
    if (event.endDate.isAtSameMomentAs(startDay))
        return QStringLiteral("100%");
    // From 1 to 11 June seen on 4 June, 7 of 10 days are left, which gives "30.0%". The doubles
    // keep the division from dropping the fraction.
    const double left = double(wholeDays(event.endDate - dayOf(day)));
    const double total = double(wholeDays(event.endDate - startDay));
    if (total == 0)
        return QStringLiteral("100%");  // an end within a day of the start: no share to divide
    return QString::number(std::abs(100.0 - left / total * 100.0), 'f', 1) + QStringLiteral("%");
}

QString daySubtitle(const EventsModel& event, const DateTime& day, const QString& allDayLabel,
                    const QString& daysRemainingLabel) {
    const QString n = daysRemaining(event, day);
    if (isAllDay(event)) {
        if (event.eventType == EventType::birthday || event.eventType == EventType::meeting)
            return allDayLabel;
        return daysRemainingLabel + QStringLiteral(": ") + n + QStringLiteral("  ") +
               elapsedShare(event, day);
    }
    QString text = event.startTime.value_or(QString()) + QStringLiteral(" - ") +
                   event.endTime.value_or(QString());
    if (event.eventType != EventType::meeting)
        text += QStringLiteral("  ·  ") + daysRemainingLabel + QStringLiteral(": ") + n;
    return text;
}

QString formatTimeOfDay(const QTime& time) {
    // The date only carries the hour and minute: the skeleton asks for those two fields, and its j
    // takes the 12- or 24-hour clock the locale prefers.
    return SkeletonDateFormat(QStringLiteral("jm"), displayDateLocale())
        .format(DateTime(2024, 1, 1, time.hour(), time.minute()));
}

std::optional<QTime> parseTimeOfDay(const QString& text) {
    // Any language's hour and minute form reads back, whichever language wrote it: the
    // event may come from another device, or from before the language changed.
    static const QStringList languages{
        QStringLiteral("en_US"), QStringLiteral("de"), QStringLiteral("el"),
        QStringLiteral("es"),    QStringLiteral("fr"), QStringLiteral("hi"),
        QStringLiteral("it"),    QStringLiteral("ko"), QStringLiteral("pt")};
    const auto folded = [](const QString& t) {
        return plainBlanks(t).simplified().toLower();
    };
    QString rest = folded(text);
    std::optional<bool> afternoon;
    for (const QString& language : languages) {
        const QLocale locale(language);
        for (const auto& [marker, pm] : {std::pair{folded(locale.amText()), false},
                                         std::pair{folded(locale.pmText()), true}}) {
            // The first marker found settles the half of the day and is cut off once; the rest are
            // passed over. An empty marker would match every text, so it is skipped.
            if (afternoon || marker.isEmpty())
                continue;
            if (rest.endsWith(marker)) {
                rest.chop(marker.size());
                afternoon = pm;
            } else if (rest.startsWith(marker)) {
                rest.remove(0, marker.size());
                afternoon = pm;
            }
        }
    }
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2})(?:[:.](\\d{2}))?$"));
    const QRegularExpressionMatch match = clock.match(rest.trimmed());
    // Without a marker the minutes are required: "3 pm" reads as 15:00, but a bare "3" is refused.
    if (!match.hasMatch() || (!afternoon && match.captured(2).isEmpty()))
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (minute > 59)
        return std::nullopt;
    if (afternoon) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12:05 am gives 0:05, 12:05
        // pm gives 12:05 and 2:30 pm gives 14:30.
        hour = hour % 12 + (*afternoon ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    return QTime(hour, minute);
}

QList<DateTime> weekColumnDates(const DateTime& created) {
    QList<DateTime> dates;
    // weekday() is 1 on Monday, so a Wednesday goes back 48 hours and a Monday stays.
    const DateTime first = created.subtract(std::chrono::hours(24 * (created.weekday() - 1)));
    const DateTime limit(created.year() + 1, created.month() + 1, 1);
    for (DateTime d = first; d.isBefore(limit) && dates.size() < 30;
         d = d.add(std::chrono::hours(24)))
        dates.append(d);
    return dates;
}

bool weekGapBefore(const QList<DateTime>& dates, int index) {
    return index > 0 && index < dates.size() && dates[index].weekday() == DateTime::sunday &&
           dates[index - 1].month() == dates[index].month();
}

int compareStartTimes(const EventsModel& a, const EventsModel& b) {
    if (!a.startTime || !b.startTime)
        return 0;
    const QStringList x = a.startTime->split(QLatin1Char(':'));
    const QStringList y = b.startTime->split(QLatin1Char(':'));
    if (x.size() < 2 || y.size() < 2)
        return 0;
    auto minutes = [](const QStringList& parts) {
        bool ok = false;
        int hour = parts[0].toInt(&ok);
        if (!ok)
            hour = 0;
        int minute = parts[1].toInt(&ok);
        if (!ok)
            minute = 0;
        // Minutes since midnight put "9:30" (570) before "10:05" (605); compared as text it would
        // come after.
        return hour * 60 + minute;
    };
    return minutes(x) - minutes(y);
}

QList<EventsModel> weekColumnEvents(const QList<EventsModel>& events, const DateTime& column) {
    QList<EventsModel> shown;
    for (const EventsModel& e : events) {
        // No slack is needed, as a column carries a time of day: 10 June 14:30 is already after a
        // start on 10 June 00:00.
        if (coversDay(e, column, Duration(0)))
            shown.append(e);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const EventsModel& a, const EventsModel& b) {
        return compareStartTimes(a, b) < 0;
    });
    return shown;
}

bool dropIgnored(const EventsModel& event, const DateTime& dragStart, const DateTime& target) {
    return sameDay(dragStart, target) || sameDay(event.startDate, target);
}

EventsModel movedTo(const EventsModel& event, const DateTime& day) {
    EventsModel moved = event;
    const bool oneDayKind =
        event.eventType == EventType::birthday || event.eventType == EventType::meeting;
    moved.startDate = day;
    // An end that is not before the new day stays, so the span can change its length: 10 to 14
    // June moved to 12 June becomes 12 to 14 June, and moved to 16 June it is the 16th alone. The
    // time texts are not touched.
    if (day.isAfter(event.endDate) || oneDayKind)
        moved.endDate = day;
    return moved;
}

QList<DateTime> monthListDays(const DateTime& now) {
    QList<DateTime> days;
    // The first day after the list: for June 2024 the days run from 1 June 2023 to 30 June 2025.
    // In December the month becomes 13, which relies on the constructor carrying it into January.
    const DateTime limit(now.year() + 1, now.month() + 1, 1);
    // Each next day is made from the date of the one before (day + 1 carries over), not by
    // adding 24 h to a drifting value: a step of 24 h from 23:00 skips the short day of a DST
    // change. A day met twice would be kept once.
    for (DateTime day(now.year() - 1, now.month(), 1); day.isBefore(limit);
         day = DateTime(day.year(), day.month(), day.day() + 1)) {
        if (days.isEmpty() || days.last() != day)
            days.append(day);
    }
    return days;
}

QList<DateTime> monthListMonths(const QList<DateTime>& days) {
    QList<DateTime> months;
    for (const DateTime& d : days) {
        // Looks only at the last month kept, so the days must come in order; otherwise a month
        // could appear twice.
        if (months.isEmpty() || months.last().year() != d.year() ||
            months.last().month() != d.month())
            months.append(d);
    }
    return months;
}

int monthListInitialSection(const QList<DateTime>& months, const DateTime& now) {
    for (int i = 0; i < months.size(); ++i) {
        // The year counts too, since the month of `now` occurs three times in a list from
        // monthListDays(); the one wanted is at index 12.
        if (months[i].year() == now.year() && months[i].month() == now.month())
            return i;
    }
    return 0;
}

int leadingBlankCells(const DateTime& firstOfMonth) {
    return firstOfMonth.weekday() - 1;
}

bool isPast(const EventsModel& event, const DateTime& today) {
    // With a time of day in `today`, say 14:30, an event that ends today would already count as
    // past.
    return event.eventType != EventType::birthday && dayOf(event.endDate).isBefore(today);
}

DateTime sortDate(const EventsModel& event, const DateTime& today) {
    if (event.eventType != EventType::birthday)
        return dayOf(event.startDate);
    const DateTime thisYear(today.year(), event.startDate.month(), event.startDate.day());
    // On 10 June 2024 a birthday of 3 March sorts under 3 March 2025 and one of 20 August under 20
    // August 2024; one of 10 June stays today, because the test is strict.
    if (thisYear.isBefore(today))
        return DateTime(today.year() + 1, event.startDate.month(), event.startDate.day());
    return thisYear;
}

DateTime headerDate(const EventsModel& event, EventsFilter filter, const DateTime& today) {
    // Must stay the date visibleEvents() sorts by under the same filter, or one month could get
    // several headers.
    return filter == EventsFilter::past ? event.endDate : sortDate(event, today);
}

QList<EventsModel> visibleEvents(const QList<EventsModel>& events, EventsFilter filter,
                                 const QString& search, const DateTime& today) {
    const QString query = search.trimmed().toLower();
    QList<EventsModel> shown;
    for (const EventsModel& e : events) {
        if (!query.isEmpty() && !e.title.toLower().contains(query))
            continue;
        const bool past = isPast(e, today);
        if ((filter == EventsFilter::upcoming && past) || (filter == EventsFilter::past && !past))
            continue;
        shown.append(e);
    }
    // Past events go from the latest end to the earliest, the others from the earliest date on;
    // equal dates keep the order they came in.
    if (filter == EventsFilter::past) {
        std::stable_sort(shown.begin(), shown.end(),
                         [](const EventsModel& a, const EventsModel& b) {
                             return a.endDate.isAfter(b.endDate);
                         });
    } else {
        std::stable_sort(shown.begin(), shown.end(),
                         [&today](const EventsModel& a, const EventsModel& b) {
                             return sortDate(a, today).isBefore(sortDate(b, today));
                         });
    }
    return shown;
}

QString manageSubtitle(const EventsModel& event, const QString& locale,
                       const QString& allDayLabel) {
    QString date;
    if (event.eventType == EventType::birthday) {
        date = SkeletonDateFormat(QStringLiteral("MMMMd"), locale).format(event.startDate);
    } else {
        const SkeletonDateFormat format(QStringLiteral("yMMMd"), locale);
        date = format.format(event.startDate);
        if (!sameDay(event.startDate, event.endDate))
            date += QStringLiteral(" - ") + format.format(event.endDate);
    }
    // A blank start time alone makes the event all-day, even when an end time is stored.
    if (isBlank(event.startTime))
        return date + QStringLiteral("  ·  ") + allDayLabel;
    QString text = date + QStringLiteral("  ·  ") + *event.startTime;
    if (!isBlank(event.endTime))
        text += QStringLiteral(" - ") + *event.endTime;
    return text;
}

}  // namespace brevola

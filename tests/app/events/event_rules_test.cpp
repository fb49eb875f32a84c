// The calendar rules of the events screens: which day and hour rows list an event, the
// cards' figures, the stored time texts, the week strip, the month list and the manage
// page's filters.
#include "views/events/event_rules.h"
#include "helpers/locale_formats.h"
#include "tests/support/scoped_time_zone.h"

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Times are passed as text, in the form they are stored, and leaving them out makes an untimed
// event. The type defaults to a plain event, as birthdays and meetings follow rules of their own.
EventsModel event(DateTime start, DateTime end, std::optional<QString> from = std::nullopt,
                  std::optional<QString> to = std::nullopt, EventType type = EventType::event) {
    EventsModel e;
    e.title = QStringLiteral("e");
    e.startDate = start;
    e.endDate = end;
    e.startTime = std::move(from);
    e.endTime = std::move(to);
    e.eventType = type;
    return e;
}

// Asks about each hour of the day separately, so a test sees unwanted rows as well as missing
// ones.
QList<int> rowsListing(const EventsModel& e) {
    QList<int> rows;
    for (int h = 0; h < 24; ++h) {
        if (listedInHour(e, h))
            rows << h;
    }
    return rows;
}

TEST(EventRules, HourRowsListEveryHourASpanTouches) {
    const DateTime d = today();
    struct Case {
        const char* from;
        const char* to;
        QList<int> rows;
    };
    // A start exactly on the hour also counts for the row that ends there, while an end on the
    // hour does not reach the row that begins there. So 09:00 to 10:00 gives rows 8 and 9, and
    // 9:15 to 9:45 gives only row 9.
    const Case cases[] = {
        {"09:00", "10:00", {8, 9}},        // its end is row 10's start
        {"22:00", "01:00", {21, 22, 23}},  // over midnight: not row 0 of the same day
        {"9:15 AM", "9:45 AM", {9}},      {"3 PM", "4 PM", {14, 15}},
        {"25:00", "26:00", {}},  // unreadable: listed nowhere
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowsListing(event(d, d, QString::fromLatin1(c.from), QString::fromLatin1(c.to))),
                  c.rows)
            << c.from << " - " << c.to;
    }
    EXPECT_TRUE(rowsListing(event(d, d, QStringLiteral("09:00"))).isEmpty());  // no end time
}

TEST(EventRules, HourLabelsFollowTheClockAndReadBack) {
    const QStringList twelve = hourLabels(false);
    const QStringList twentyFour = hourLabels(true);
    ASSERT_EQ(twelve.size(), 24);
    EXPECT_EQ(twelve.first(), QStringLiteral("12 AM"));
    EXPECT_EQ(twelve[13], QStringLiteral("1 PM"));
    EXPECT_EQ(twentyFour.first(), QStringLiteral("00:00"));
    EXPECT_EQ(twentyFour.last(), QStringLiteral("23:00"));
    // The same clock flag has to be passed to both functions. The round trip includes the two
    // awkward twelve-hour labels, midnight at 0 and noon at 12.
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(hourOfLabel(twelve[h], false), h);
        EXPECT_EQ(hourOfLabel(twentyFour[h], true), h);
    }
}

TEST(EventRules, DaysCoveredByAnEventAndBirthdaysEveryYear) {
    const DateTime d(2026, 3, 10);
    // Both the first and the last day belong to an event, so one that starts and ends on the same
    // day covers it.
    EXPECT_TRUE(coversDay(event(d, d), d));
    EXPECT_TRUE(coversDay(event(DateTime(2026, 3, 8), DateTime(2026, 3, 12)), d));
    EXPECT_FALSE(coversDay(event(DateTime(2026, 3, 11), DateTime(2026, 3, 12)), d));
    EXPECT_FALSE(coversDay(event(DateTime(2026, 3, 1), DateTime(2026, 3, 9)), d));
    // Birthdays are matched by month and day alone: the 1990 date covers 10 March in 2026 and in
    // 2031, but not 11 March.
    const EventsModel birthday = event(DateTime(1990, 3, 10), DateTime(1990, 3, 10), std::nullopt,
                                       std::nullopt, EventType::birthday);
    EXPECT_TRUE(coversDay(birthday, d));
    EXPECT_TRUE(coversDay(birthday, DateTime(2031, 3, 10)));
    EXPECT_FALSE(coversDay(birthday, DateTime(2026, 3, 11)));
    // The week strip's dates carry a time of day and use no slack before the start.
    EXPECT_FALSE(coversDay(event(DateTime(2026, 3, 11), DateTime(2026, 3, 11)),
                           DateTime(2026, 3, 10, 15), Duration(0)));
    EXPECT_TRUE(coversDay(event(DateTime(2026, 3, 10), DateTime(2026, 3, 10)),
                          DateTime(2026, 3, 10, 15), Duration(0)));
}

TEST(EventRules, DaySubtitlesCountDaysAndTheShareGoneBy) {
    const DateTime d(2026, 3, 10);
    const QString all = QStringLiteral("All Day");
    const QString left = QStringLiteral("Days remaining");
    // Start and end coincide, so there is no length to take a share of and the result is a full
    // 100%.
    EXPECT_EQ(daySubtitle(event(d, d), d, all, left), QStringLiteral("Days remaining: 0  100%"));
    // From 5 to 15 March is ten days; on the 10th five are gone, which gives 50.0%, and five
    // remain.
    EXPECT_EQ(daySubtitle(event(DateTime(2026, 3, 5), DateTime(2026, 3, 15)), d, all, left),
              QStringLiteral("Days remaining: 5  50.0%"));
    // The count is not held at zero: an event that ended on the 7th, seen from the 10th, gives -3.
    EXPECT_EQ(daysRemaining(event(DateTime(2026, 3, 1), DateTime(2026, 3, 7)), d),
              QStringLiteral("-3"));
    // An untimed meeting shows just the all-day text, with neither a day count nor a share.
    EXPECT_EQ(
        daySubtitle(event(d, d, std::nullopt, std::nullopt, EventType::meeting), d, all, left),
        all);
    // Once an event has times, they replace the share, and the day count follows them. For a
    // meeting, as next, the times stand alone.
    EXPECT_EQ(daySubtitle(
                  event(d, DateTime(2026, 3, 12), QStringLiteral("09:00"), QStringLiteral("10:00")),
                  d, all, left),
              QStringLiteral("09:00 - 10:00  ·  Days remaining: 2"));
    EXPECT_EQ(daySubtitle(
                  event(d, d, QStringLiteral("09:00"), QStringLiteral("10:00"), EventType::meeting),
                  d, all, left),
              QStringLiteral("09:00 - 10:00"));
    // An end within a day of the start gives no share to divide by.
    EXPECT_EQ(elapsedShare(event(DateTime(2026, 3, 10), DateTime(2026, 3, 10, 12)), d),
              QStringLiteral("100%"));
}

TEST(EventRules, StoredTimesReadBackInEveryLanguage) {
    // What the sheet stores in each language reads back, whichever language is on now.
    const QStringList languages{"en", "en_US", "de", "el", "es", "fr", "hi", "it", "ko", "pt"};
    for (const QString& writer : languages) {
        // The display language is global state that the formatter and the parser's surroundings
        // share, so it is set anew before writing and again before each round of reading. The
        // lambda holds its own copy of the string.
        setDisplayLocaleProvider([writer] { return writer; });
        const QString afternoon = formatTimeOfDay(QTime(14, 30));
        const QString morning = formatTimeOfDay(QTime(9, 5));
        // With ten writers and ten readers, each stored text is read under its own language and
        // nine others, so a result that depended on the reader's language would fail.
        for (const QString& reader : languages) {
            setDisplayLocaleProvider([reader] { return reader; });
            EXPECT_EQ(parseTimeOfDay(afternoon), QTime(14, 30))
                << writer.toStdString() << " read in " << reader.toStdString() << ": "
                << afternoon.toStdString();
            EXPECT_EQ(parseTimeOfDay(morning), QTime(9, 5))
                << writer.toStdString() << " read in " << reader.toStdString() << ": "
                << morning.toStdString();
        }
    }
    // Puts the language back to a known value for the checks that follow, including the format
    // check at the end, which expects a padded 24-hour text.
    setDisplayLocaleProvider([] { return QStringLiteral("en"); });
    // With a day-half marker the hour must lie between 1 and 12, so "0:30 PM" and "13:30 PM" are
    // refused. A marker also makes the minutes optional: "2 PM" is read, but a bare "14" is not.
    // The spaces before a marker may be the no-break kinds, written here as escapes.
    const std::pair<const char*, std::optional<QTime>> texts[] = {
        {"14:30", QTime(14, 30)},
        {"2:30 PM", QTime(14, 30)},
        {"2:30\u202FPM", QTime(14, 30)},
        {"2:30\u00A0pm", QTime(14, 30)},
        {"12:15 AM", QTime(0, 15)},
        {"12:15 PM", QTime(12, 15)},
        {"2 PM", QTime(14, 0)},
        {"7:30", QTime(7, 30)},
        {"오후 2:30", QTime(14, 30)},
        {"2:30 μ.μ.", QTime(14, 30)},
        {"2:30 p.\u00A0m.", QTime(14, 30)},
        {"24:00", std::nullopt},
        {"12:60", std::nullopt},
        {"0:30 PM", std::nullopt},
        {"13:30 PM", std::nullopt},
        {"14", std::nullopt},
        {"later", std::nullopt},
        {"", std::nullopt},
    };
    // The table holds Greek and Korean text, so it has to be decoded as UTF-8.
    for (const auto& [text, time] : texts)
        EXPECT_EQ(parseTimeOfDay(QString::fromUtf8(text)), time) << text;
    EXPECT_EQ(formatTimeOfDay(QTime(9, 5)), QStringLiteral("09:05"));
}

TEST(EventRules, WeekStripStartsOnMondayWithSundayGapsInsideAMonth) {
    const DateTime created(2026, 4, 16, 10, 30);  // a Thursday
    const QList<DateTime> dates = weekColumnDates(created);
    ASSERT_EQ(dates.size(), 30);
    // The Thursday is moved back three days to Monday the 13th, and the time of day, 10:30, is
    // kept in the columns.
    EXPECT_EQ(dates.first(), DateTime(2026, 4, 13, 10, 30));
    EXPECT_EQ(dates.first().weekday(), DateTime::monday);
    // Sundays 19 and 26 April sit within April; 3 May follows a column of May too.
    EXPECT_TRUE(weekGapBefore(dates, 6));
    EXPECT_TRUE(weekGapBefore(dates, 13));
    // Index 5 is Saturday the 18th, which gets no gap, since the gap belongs to the Sunday after
    // it.
    EXPECT_FALSE(weekGapBefore(dates, 5));
    // A Sunday that opens a new month gets no gap: 1 March 2026 follows 28 February.
    const QList<DateTime> march = weekColumnDates(DateTime(2026, 2, 25, 8));
    // The search needs the exact time of day, as the columns keep the 08:00 of the date given. The
    // strip starts on Monday 23 February, which puts 1 March at index 6.
    const int first = int(march.indexOf(DateTime(2026, 3, 1, 8)));
    // Guards the next call, because indexOf gives -1 when the date is absent.
    ASSERT_GT(first, 0);
    EXPECT_FALSE(weekGapBefore(march, first));
    // The first column has no column before it to be separated from.
    EXPECT_FALSE(weekGapBefore(dates, 0));
}

TEST(EventRules, WeekOrderAndMoves) {
    const DateTime d(2026, 4, 16);
    EventsModel late = event(d, d, QStringLiteral("14:00"), QStringLiteral("15:00"));
    // The hour is left unpadded on purpose: compared as text, "9:30" would come after "14:00".
    EventsModel early = event(d, d, QStringLiteral("9:30"), QStringLiteral("10:00"));
    EventsModel untimed = event(d, d);
    EXPECT_GT(compareStartTimes(late, early), 0);
    // An event without a start time compares equal to both of the others, although those two
    // differ, so a result of 0 does not mean that the times are the same.
    EXPECT_EQ(compareStartTimes(untimed, early), 0);
    EXPECT_EQ(compareStartTimes(late, untimed), 0);
    late.title = QStringLiteral("late");
    early.title = QStringLiteral("early");
    // The events go in latest first to show that the column is sorted, and the column's 10:00 does
    // not keep it from matching events dated at midnight.
    const QList<EventsModel> column = weekColumnEvents({late, early}, DateTime(2026, 4, 16, 10));
    ASSERT_EQ(column.size(), 2);
    EXPECT_EQ(column.first().title, QStringLiteral("early"));

    const EventsModel span = event(DateTime(2026, 4, 10), DateTime(2026, 4, 20));
    // Moving the start to the 25th passes the old end on the 20th, so the end is pulled along to
    // the 25th. A move back to the 5th leaves the end on the 20th and lengthens the event.
    EXPECT_EQ(movedTo(span, DateTime(2026, 4, 25)).startDate, DateTime(2026, 4, 25));
    EXPECT_EQ(movedTo(span, DateTime(2026, 4, 25)).endDate, DateTime(2026, 4, 25));
    EXPECT_EQ(movedTo(span, DateTime(2026, 4, 5)).endDate, DateTime(2026, 4, 20));
    // For birthdays and meetings the end follows the start even when the old end is later: moved
    // to the 11th, the end becomes the 11th and not the 12th.
    for (EventType oneDay : {EventType::birthday, EventType::meeting}) {
        const EventsModel e =
            event(DateTime(2026, 4, 10), DateTime(2026, 4, 12), std::nullopt, std::nullopt, oneDay);
        EXPECT_EQ(movedTo(e, DateTime(2026, 4, 11)).endDate, DateTime(2026, 4, 11));
    }
    // A drop does nothing on the column it came from, nor on the day the event already starts on,
    // here the 10th. Any time of day in the column dates does not count for that comparison with
    // the start.
    EXPECT_TRUE(dropIgnored(span, DateTime(2026, 4, 14, 9), DateTime(2026, 4, 14, 9)));
    EXPECT_TRUE(dropIgnored(span, DateTime(2026, 4, 14, 9), DateTime(2026, 4, 10, 9)));
    EXPECT_FALSE(dropIgnored(span, DateTime(2026, 4, 14, 9), DateTime(2026, 4, 15, 9)));
}

TEST(EventRules, MonthListHoldsTwentyFiveMonthsAcrossDaylightSaving) {
    // The zone has to be in force before any date is made, so that the days below cross its clock
    // changes.
    ScopedTimeZone berlin("Europe/Berlin");
    const DateTime now(2026, 7, 15, 12);
    const QList<DateTime> days = monthListDays(now);
    const QList<DateTime> months = monthListMonths(days);
    ASSERT_EQ(months.size(), 25);
    // Twelve months lie before the current one and twelve after it, from July 2025 to July 2027,
    // so the current month sits at index 12.
    EXPECT_EQ(monthListInitialSection(months, now), 12);
    EXPECT_EQ(days.first(), DateTime(2025, 7, 1));
    EXPECT_EQ(days.last(), DateTime(2027, 7, 31));
    // Every calendar day once, in order, at midnight, through both DST changes.
    for (int i = 1; i < days.size(); ++i) {
        // Stepping by 24 hours would land on 23:00 or 01:00 after a clock change, and the hour
        // check below would catch it. ASSERT stops at the first bad day, since the days after it
        // would mostly fail too.
        ASSERT_EQ(days[i], days[i - 1].addDays(1))
            << days[i - 1].toString().toStdString() << " then " << days[i].toString().toStdString()
            << " expected " << days[i - 1].addDays(1).toString().toStdString();
        ASSERT_EQ(days[i].hour(), 0);
    }
    // Weeks begin on Monday, so the blank cells equal the weekdays before the first: none for a
    // Monday, six for a Sunday.
    EXPECT_EQ(leadingBlankCells(DateTime(2026, 6, 1)), 0);  // a Monday
    EXPECT_EQ(leadingBlankCells(DateTime(2026, 3, 1)), 6);  // a Sunday
}

TEST(EventRules, ManagePageFiltersAndOrders) {
    const DateTime now(2026, 5, 20);
    EventsModel yesterdayBirthday = event(DateTime(1990, 5, 19), DateTime(1990, 5, 19),
                                          std::nullopt, std::nullopt, EventType::birthday);
    yesterdayBirthday.title = QStringLiteral("Ann");
    EventsModel todayBirthday = event(DateTime(1991, 5, 20), DateTime(1991, 5, 20), std::nullopt,
                                      std::nullopt, EventType::birthday);
    todayBirthday.title = QStringLiteral("Bob");
    EventsModel endedYesterday = event(DateTime(2026, 5, 1), DateTime(2026, 5, 19));
    endedYesterday.title = QStringLiteral("Trip");
    EventsModel endsToday = event(DateTime(2026, 5, 18), DateTime(2026, 5, 20));
    endsToday.title = QStringLiteral("Fair");
    EventsModel longAgo = event(DateTime(2025, 1, 3), DateTime(2025, 1, 3));
    longAgo.title = QStringLiteral("Old trip");

    // A birthday does not become past. Once this year's day is over its sort date moves on a year,
    // from 19 May 2026 to 19 May 2027, while one that falls today keeps today's date.
    EXPECT_FALSE(isPast(yesterdayBirthday, now));
    EXPECT_EQ(sortDate(yesterdayBirthday, now), DateTime(2027, 5, 19));
    EXPECT_EQ(sortDate(todayBirthday, now), DateTime(2026, 5, 20));
    EXPECT_TRUE(isPast(endedYesterday, now));
    // An event counts as past only after its last day, so one ending today is still upcoming.
    EXPECT_FALSE(isPast(endsToday, now));

    const QList<EventsModel> all{yesterdayBirthday, todayBirthday, endedYesterday, endsToday,
                                 longAgo};
    auto titles = [](const QList<EventsModel>& list) {
        QStringList out;
        for (const EventsModel& e : list) out << e.title;
        return out;
    };
    // Upcoming events run from the earliest date: Fair started on 18 May, Bob's day is the 20th,
    // and Ann's is not until next year.
    EXPECT_EQ(titles(visibleEvents(all, EventsFilter::upcoming, {}, now)),
              (QStringList{"Fair", "Bob", "Ann"}));
    // Past events run the other way, the most recent first.
    EXPECT_EQ(titles(visibleEvents(all, EventsFilter::past, {}, now)),
              (QStringList{"Trip", "Old trip"}));
    // The search text is trimmed and compared without regard to case, and the unfiltered list is
    // ordered from the earliest date, so the 2025 trip leads.
    EXPECT_EQ(titles(visibleEvents(all, EventsFilter::all, QStringLiteral("  TRIP "), now)),
              (QStringList{"Old trip", "Trip"}));
    // Under the past filter an event is filed by its end date, and under the full list by its
    // start.
    EXPECT_EQ(headerDate(endedYesterday, EventsFilter::past, now), DateTime(2026, 5, 19));
    EXPECT_EQ(headerDate(endedYesterday, EventsFilter::all, now), DateTime(2026, 5, 1));

    const QString allDay = QStringLiteral("All Day");
    // A birthday is shown without a year, as its stored year is that of birth.
    EXPECT_EQ(manageSubtitle(todayBirthday, QStringLiteral("en_GB"), allDay),
              QStringLiteral("20 May  ·  All Day"));
    // The end time is a single space, which counts as no end time, so the subtitle shows the start
    // alone with no dash after it.
    EventsModel meeting = event(DateTime(2026, 5, 21), DateTime(2026, 5, 21),
                                QStringLiteral("09:00"), QStringLiteral(" "), EventType::meeting);
    EXPECT_EQ(manageSubtitle(meeting, QStringLiteral("en_GB"), allDay),
              QStringLiteral("21 May 2026  ·  09:00"));
    // An event over several days names both dates, and without times it ends in the all-day text.
    EXPECT_EQ(manageSubtitle(endsToday, QStringLiteral("en_GB"), allDay),
              QStringLiteral("18 May 2026 - 20 May 2026  ·  All Day"));
}

}  // namespace
}  // namespace brevola::test

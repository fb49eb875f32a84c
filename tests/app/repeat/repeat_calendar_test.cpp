/*
 * Checks the calendar side of RepeatRule: whether a day occurs, which day comes next, which days
 * fall in a range and which period a day belongs to. The table tests turn each row's text into a
 * rule, call one method and compare the result with a worked answer. One further test takes
 * occursOn as the reference and walks day by day, so nextOccurrence and occurrencesBetween must
 * land on the same days. The fixture holds a time zone during each test, while days are mostly
 * built as UTC midnights.
 */
#include "models/repeat_rule.h"
#include "repeat_printers.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

using namespace brevola;
using namespace std::chrono_literals;

namespace {

// The parse result is dereferenced unchecked, so the text must be one for which parse returns a
// value. Free text such as "garbage" goes through here too, and the tests expect the resulting
// rule to have no occurrences.
RepeatRule rule(const char* text) {
    return *RepeatRule::parse(QString::fromUtf8(text));
}

// Gives a UTC midnight, the form in which the searches are expected to return their days.
DateTime day(int y, int m, int d) {
    return DateTime::utc(y, m, d);
}

// The first and last days a DateTime holds.
const DateTime firstDay = DateTime::utc(1970, 1, 1) - std::chrono::days(99999999);
// Both limits lie 99999999 days from 1 January 1970. PeriodOf uses them as the clamped ends of
// huge blocks.
const DateTime lastDay = DateTime::utc(1970, 1, 1) + std::chrono::days(99999999);

// An empty optional becomes "none", so a missing day can be compared and printed like a real one.
// The text holds only the day, so time and kind need their own checks.
std::string iso(const std::optional<DateTime>& d) {
    return d ? RepeatRule::isoDay(*d).toStdString() : std::string("none");
}

// Berlin is ahead of UTC, so local 00:05 on 1 March is still 29 February in UTC. A rule that
// converted dates instead of reading their own fields would fail the rows with local times.
class RepeatCalendarTest : public ::testing::Test {
protected:
    test::ScopedTimeZone zone{"Europe/Berlin"};
};

// Each row asks about one day. With i=3 from 1 March, 4 March is 3 days on and occurs, while 5
// March is 4 days on and does not. Weeks are counted from the Monday of the start's week: for
// Sunday 10 March that is 4 March, so with i=2 Monday 11 March falls in the skipped week and 18
// March in the next active one. Text that is no rule does not occur even on its start day.
TEST_F(RepeatCalendarTest, OccursOn) {
    const struct {
        const char* rule;
        DateTime start;
        // Empty means the rule has no end.
        std::optional<DateTime> until;
        DateTime day;
        bool occurs;
    } cases[] = {
        // Daily every 3 days from 1 March.
        {"R1;f=D;i=3", day(2024, 3, 1), {}, day(2024, 3, 1), true},
        {"R1;f=D;i=3", day(2024, 3, 1), {}, day(2024, 3, 4), true},
        {"R1;f=D;i=3", day(2024, 3, 1), {}, day(2024, 3, 7), true},
        {"R1;f=D;i=3", day(2024, 3, 1), {}, day(2024, 3, 5), false},
        {"R1;f=D;i=3", day(2024, 3, 1), {}, day(2024, 2, 28), false},
        // Every 2 weeks on the start's weekday (Wednesday 6 March 2024).
        {"R1;f=W;i=2", day(2024, 3, 6), {}, day(2024, 3, 6), true},
        {"R1;f=W;i=2", day(2024, 3, 6), {}, day(2024, 3, 20), true},
        {"R1;f=W;i=2", day(2024, 3, 6), {}, day(2024, 3, 13), false},
        {"R1;f=W;i=2", day(2024, 3, 6), {}, day(2024, 3, 21), false},
        // From a Sunday, weeks count from the Monday before it.
        {"R1;f=W;i=2;d=MO", day(2024, 3, 10), {}, day(2024, 3, 4), false},  // before the start
        {"R1;f=W;i=2;d=MO", day(2024, 3, 10), {}, day(2024, 3, 11), false},
        {"R1;f=W;i=2;d=MO", day(2024, 3, 10), {}, day(2024, 3, 18), true},
        {"R1;f=W;i=2;d=SU", day(2024, 3, 10), {}, day(2024, 3, 10), true},
        // Flexible rules occur on every day of an active period.
        {"R1;f=W;i=2;n=3", day(2024, 3, 6), {}, day(2024, 3, 9), true},
        {"R1;f=W;i=2;n=3", day(2024, 3, 6), {}, day(2024, 3, 13), false},
        {"R1;f=M;n=3", day(2024, 1, 15), {}, day(2024, 5, 17), true},
        {"R1;f=M;n=3", day(2024, 1, 15), {}, day(2024, 1, 14), false},
        // Day 31 from 31 January falls on each month's last day.
        {"R1;f=M;md=31", day(2024, 1, 31), {}, day(2024, 2, 29), true},
        {"R1;f=M;md=31", day(2024, 1, 31), {}, day(2024, 3, 31), true},
        {"R1;f=M;md=31", day(2024, 1, 31), {}, day(2024, 4, 30), true},
        {"R1;f=M;md=31", day(2024, 1, 31), {}, day(2024, 4, 29), false},
        {"R1;f=M", day(2024, 1, 31), {}, day(2024, 4, 30), true},
        {"R1;f=M;i=2;md=L", day(2024, 1, 10), {}, day(2024, 3, 31), true},
        {"R1;f=M;i=2;md=L", day(2024, 1, 10), {}, day(2024, 2, 29), false},
        // Yearly from 29 February.
        {"R1;f=Y", day(2024, 2, 29), {}, day(2025, 2, 28), true},
        {"R1;f=Y", day(2024, 2, 29), {}, day(2028, 2, 29), true},
        {"R1;f=Y", day(2024, 2, 29), {}, day(2028, 2, 28), false},
        {"R1;f=Y", day(2024, 2, 29), {}, day(2025, 3, 1), false},
        {"R1;f=Y;i=2;mo=7;md=4", day(2024, 1, 1), {}, day(2026, 7, 4), true},
        {"R1;f=Y;i=2;mo=7;md=4", day(2024, 1, 1), {}, day(2025, 7, 4), false},
        // The window's end is inclusive.
        {"R1;f=D", day(2024, 3, 1), day(2024, 3, 10), day(2024, 3, 10), true},
        {"R1;f=D", day(2024, 3, 1), day(2024, 3, 10), day(2024, 3, 11), false},
        // Days are taken from the dates' own fields, whatever their time or kind.
        {"R1;f=D", DateTime(2024, 3, 1, 23, 30), {}, DateTime(2024, 3, 1, 0, 5), true},
        {"R1;f=D", day(2024, 3, 1), DateTime(2024, 3, 10, 23, 59), DateTime(2024, 3, 10, 23, 0),
         true},
        {"every day", day(2024, 3, 1), {}, day(2024, 3, 1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rule(c.rule).occursOn(c.day, c.start, c.until), c.occurs)
            << c.rule << " from " << iso(c.start) << " on " << iso(c.day);
    }
}

// The search is strictly after the given day, but never earlier than the start. With i=2 from
// Wednesday 6 March the next day would be 20 March, so a window ending on 19 March gives none. For
// 100000 months from February 2024, 8333 years and 4 months lead to June 10357, whose last day is
// the 30th. A step of 100000 years still fits the representable range of roughly 273,000 years
// after 1970; 1000000 does not.
TEST_F(RepeatCalendarTest, NextOccurrence) {
    const struct {
        const char* rule;
        DateTime start;
        std::optional<DateTime> until;
        DateTime after;
        std::optional<DateTime> next;
    } cases[] = {
        {"R1;f=D", day(2024, 3, 10), {}, day(2024, 3, 1), day(2024, 3, 10)},  // before the start
        {"R1;f=D;i=3", day(2024, 3, 1), {}, day(2024, 3, 1), day(2024, 3, 4)},
        {"R1;f=W;d=MO,FR", day(2024, 3, 1), {}, day(2024, 3, 1), day(2024, 3, 4)},
        {"R1;f=W;i=3;d=MO", day(2024, 3, 4), {}, day(2024, 3, 4), day(2024, 3, 25)},
        {"R1;f=M;md=31", day(2024, 1, 31), {}, day(2024, 1, 31), day(2024, 2, 29)},
        {"R1;f=Y", day(2024, 2, 29), {}, day(2024, 2, 29), day(2025, 2, 28)},
        {"R1;f=D", day(2024, 3, 1), day(2024, 3, 10), day(2024, 3, 9), day(2024, 3, 10)},
        {"R1;f=D", day(2024, 3, 1), day(2024, 3, 10), day(2024, 3, 10), std::nullopt},
        {"R1;f=W;i=2", day(2024, 3, 6), day(2024, 3, 19), day(2024, 3, 6), std::nullopt},
        {"garbage", day(2024, 3, 1), {}, day(2024, 3, 1), std::nullopt},
        // Huge intervals jump straight to the next period.
        {"R1;f=Y;i=100000", day(2024, 3, 5), {}, day(2024, 3, 5), day(102024, 3, 5)},
        {"R1;f=D;i=100000",
         day(2024, 3, 5),
         {},
         day(2024, 3, 5),
         day(2024, 3, 5) + std::chrono::days(100000)},
        {"R1;f=M;i=100000;md=L", day(2024, 2, 1), {}, day(2024, 2, 29), day(10357, 6, 30)},
        {"R1;f=W;i=100000",
         day(2024, 3, 6),
         {},
         day(2024, 3, 6),
         day(2024, 3, 6) + std::chrono::days(700000)},
        // Beyond the representable days there is no next occurrence.
        {"R1;f=Y;i=1000000", day(2024, 3, 5), {}, day(2024, 3, 5), std::nullopt},
        {"R1;f=M;i=2000000000", day(2024, 3, 5), {}, day(2024, 3, 5), std::nullopt},
        {"R1;f=W;i=2000000000", day(2024, 3, 5), {}, day(2024, 3, 5), std::nullopt},
        {"R1;f=D;i=2000000000", day(2024, 3, 5), {}, day(2024, 3, 5), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto next = rule(c.rule).nextOccurrence(c.after, c.start, c.until);
        EXPECT_EQ(iso(next), iso(c.next)) << c.rule << " after " << iso(c.after);
        // iso drops the time and the kind, so a returned day is checked here for being a UTC
        // midnight.
        if (next) {
            EXPECT_TRUE(next->isUtc());
            EXPECT_EQ(next->hour(), 0);
        }
    }
}

// The searches jump by period; a day-by-day walk over occursOn (bounded as the search is)
// must agree with them for every kind of rule, window and starting point.
TEST_F(RepeatCalendarTest, JumpingSearchesAgreeWithADayByDayWalk) {
    const char* rules[] = {"R1;f=D",
                           "R1;f=D;i=3",
                           "R1;f=W",
                           "R1;f=W;i=2",
                           "R1;f=W;i=3;d=MO,SU",
                           "R1;f=W;d=TU,TH,SA",
                           "R1;f=W;i=2;n=2",
                           "R1;f=M",
                           "R1;f=M;i=2;md=31",
                           "R1;f=M;md=L",
                           "R1;f=M;i=3;n=2",
                           "R1;f=M;md=29",
                           "R1;f=Y",
                           "R1;f=Y;i=2;mo=2;md=L",
                           "R1;f=Y;mo=2;md=30",
                           "R1;f=Y;i=3;mo=12"};
    // A leap day, a Sunday that ends a year, a Sunday within a month, and a Monday that opens a
    // year: starts where week, month and year counting can slip.
    const DateTime starts[] = {day(2024, 2, 29), day(2023, 12, 31), day(2024, 3, 10),
                               day(2024, 1, 1)};
    // The longest length in days of one day, week, month and year. The array is indexed by the
    // numeric value of frequency(), so its order must follow that enum.
    const int spans[] = {1, 7, 31, 366};
    for (const char* text : rules) {
        const RepeatRule r = rule(text);
        const int span = spans[static_cast<int>(r.frequency())];
        for (const DateTime& start : starts) {
            for (const std::optional<DateTime> until :
                 {std::optional<DateTime>(),
                  std::optional<DateTime>(start + std::chrono::days(500))}) {
                // Begins 40 days before the start and runs past the 500-day window, so searches
                // from outside both ends are covered.
                for (int offset = -40; offset < 800; offset += 3) {
                    const DateTime after = start + std::chrono::days(offset);
                    DateTime candidate = after + std::chrono::days(1);
                    // Nothing occurs before the start, so the walk need not look there.
                    if (candidate < start) {
                        candidate = start;
                    }
                    std::optional<DateTime> expected;
                    // One period more than the interval reaches the end of the next active period
                    // even when the walk begins inside the current one. For i=3 weekly that is (3
                    // + 1) * 7 = 28 days.
                    for (int i = 0; i <= (r.interval() + 1) * span; ++i) {
                        const DateTime d = candidate + std::chrono::days(i);
                        if (until && d > *until) {
                            break;
                        }
                        if (r.occursOn(d, start, until)) {
                            expected = d;
                            break;
                        }
                    }
                    // ASSERT stops at the first mismatch; with 280 offsets for each rule, start
                    // and window, one mistake could otherwise print thousands of failures.
                    ASSERT_EQ(iso(r.nextOccurrence(after, start, until)), iso(expected))
                        << text << " from " << iso(start) << " after " << iso(after);
                }
                QList<DateTime> walked;
                // The range overshoots the start by 20 days and the 500-day window by 200, so the
                // listing has to trim both ends itself.
                const DateTime from = start - std::chrono::days(20);
                const DateTime to = start + std::chrono::days(700);
                for (DateTime d = from; !(d > to); d = d + std::chrono::days(1)) {
                    if (r.occursOn(d, start, until)) {
                        walked.append(d);
                    }
                }
                ASSERT_EQ(r.occurrencesBetween(from, to, start, until).toList(), walked)
                    << text << " from " << iso(start);
            }
        }
    }
}

TEST_F(RepeatCalendarTest, OccurrencesBetween) {
    const RepeatRule r = rule("R1;f=W;d=MO,WE,FR");
    const DateTime start = day(2024, 1, 1);
    // 1 March 2024 is a Friday, so the range's first day is included.
    EXPECT_EQ(
        r.occurrencesBetween(day(2024, 3, 1), day(2024, 3, 10), start).toList(),
        (QList<DateTime>{day(2024, 3, 1), day(2024, 3, 4), day(2024, 3, 6), day(2024, 3, 8)}));
    // The window ends on Tuesday 5 March, which drops the 6th and the 8th.
    EXPECT_EQ(
        r.occurrencesBetween(day(2024, 3, 1), day(2024, 3, 10), start, day(2024, 3, 5)).toList(),
        (QList<DateTime>{day(2024, 3, 1), day(2024, 3, 4)}));
    // The range begins before the rule does, so the list opens at the start. Wednesday 3 January
    // shows that the range's last day is included.
    EXPECT_EQ(r.occurrencesBetween(day(2023, 12, 1), day(2024, 1, 3), start).toList(),
              (QList<DateTime>{day(2024, 1, 1), day(2024, 1, 3)}));
    // A reversed range is empty, not an error.
    EXPECT_TRUE(r.occurrencesBetween(day(2024, 3, 10), day(2024, 3, 1), start).toList().isEmpty());
    EXPECT_TRUE(rule("nonsense")
                    .occurrencesBetween(day(2024, 1, 1), day(2024, 12, 31), start)
                    .toList()
                    .isEmpty());
    // A sparse rule yields nothing over a year without walking it.
    EXPECT_TRUE(rule("R1;f=Y;i=100000")
                    .occurrencesBetween(day(2025, 1, 1), day(2025, 12, 31), start)
                    .toList()
                    .isEmpty());

    // Read lazily: stopping early is fine, and the days come as UTC midnights.
    int seen = 0;
    // Monday, Wednesday and Friday from 1 January give the 1st, 3rd and 5th, so the third day seen
    // is 5 January.
    for (const DateTime& d : r.occurrencesBetween(day(2024, 1, 1), day(9999, 12, 31), start)) {
        EXPECT_TRUE(d.isUtc());
        if (++seen == 3) {
            EXPECT_EQ(d, day(2024, 1, 5));
            break;
        }
    }
}

// A weekly or monthly period is the whole block of i weeks or months, counted from the Monday or
// the first of the month of the start. With i=2 from 6 March, blocks begin on 4 March: 14 March
// lies in 4 to 17 March, and 28 February in the block before, 19 February to 3 March. For daily
// and yearly rules the period is the day itself.
TEST_F(RepeatCalendarTest, PeriodOf) {
    const struct {
        const char* rule;
        DateTime start;
        DateTime day;
        DayRange period;
    } cases[] = {
        {"R1;f=W", day(2024, 3, 6), day(2024, 3, 14), {day(2024, 3, 11), day(2024, 3, 17)}},
        {"R1;f=W;i=2;n=2", day(2024, 3, 6), day(2024, 3, 14), {day(2024, 3, 4), day(2024, 3, 17)}},
        {"R1;f=W;i=2;n=2", day(2024, 3, 6), day(2024, 3, 18), {day(2024, 3, 18), day(2024, 3, 31)}},
        {"R1;f=W;i=2;n=2", day(2024, 3, 6), day(2024, 2, 28), {day(2024, 2, 19), day(2024, 3, 3)}},
        {"R1;f=M;n=2", day(2024, 1, 15), day(2024, 2, 10), {day(2024, 2, 1), day(2024, 2, 29)}},
        {"R1;f=M;i=3;n=2", day(2024, 1, 15), day(2024, 5, 2), {day(2024, 4, 1), day(2024, 6, 30)}},
        {"R1;f=M;i=3;n=2",
         day(2024, 1, 15),
         day(2023, 12, 1),
         {day(2023, 10, 1), day(2023, 12, 31)}},
        {"R1;f=M;i=2", day(2024, 11, 15), day(2025, 1, 31), {day(2025, 1, 1), day(2025, 2, 28)}},
        // Blocks of huge intervals end at the representable days.
        {"R1;f=W;i=2000000000;n=2", day(2024, 3, 6), day(2024, 3, 14), {day(2024, 3, 4), lastDay}},
        {"R1;f=M;i=2000000000;n=2", day(2024, 3, 5), day(2024, 3, 14), {day(2024, 3, 1), lastDay}},
        {"R1;f=M;i=2000000000", day(2024, 3, 5), day(2023, 12, 1), {firstDay, day(2024, 2, 29)}},
        {"R1;f=D;i=3", day(2024, 1, 15), day(2024, 5, 2), {day(2024, 5, 2), day(2024, 5, 2)}},
        {"R1;f=Y",
         day(2024, 1, 15),
         DateTime(2024, 5, 2, 22, 0),
         {day(2024, 5, 2), day(2024, 5, 2)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rule(c.rule).periodOf(c.day, c.start), c.period)
            << c.rule << " on " << iso(c.day) << ": "
            << rule(c.rule).periodOf(c.day, c.start).toString().toStdString();
    }
}

TEST_F(RepeatCalendarTest, DayHelpers) {
    // dayOf keeps the date's own fields: late evening local stays on its day.
    EXPECT_EQ(RepeatRule::dayOf(DateTime(2024, 3, 31, 23, 30)), day(2024, 3, 31));
    // In Berlin this moment is already 01:30 on 1 April, so converting to local time would give
    // the wrong day.
    EXPECT_EQ(RepeatRule::dayOf(DateTime::utc(2024, 3, 31, 23, 30)), day(2024, 3, 31));
    EXPECT_EQ(RepeatRule::isoDay(DateTime::utc(987, 3, 5)), QStringLiteral("0987-03-05"));
    EXPECT_EQ(RepeatRule::daysInMonth(2024, 2), 29);
    // 2100 divides by 100 but not by 400, so it is no leap year.
    EXPECT_EQ(RepeatRule::daysInMonth(2100, 2), 28);
    EXPECT_EQ(RepeatRule::daysInMonth(2023, 12), 31);
    // Months outside 1..12 carry over, as day 0 of the next month does.
    EXPECT_EQ(RepeatRule::daysInMonth(2024, 13), 31);
    // Month 14 of 2024 is February 2025, so the year must carry over as well for the length to be
    // right.
    EXPECT_EQ(RepeatRule::daysInMonth(2024, 14), 28);
    EXPECT_EQ(RepeatRule::daysInMonth(2024, 0), 31);
    EXPECT_EQ(RepeatRule::daysInMonth(2024, -10), 28);  // February 2023

    // Both ends belong to the range and the time of day is ignored: 23:59 on the last day is still
    // inside.
    const DayRange week{day(2024, 3, 4), day(2024, 3, 10)};
    EXPECT_TRUE(week.contains(DateTime(2024, 3, 10, 23, 59)));
    EXPECT_TRUE(week.contains(day(2024, 3, 4)));
    EXPECT_FALSE(week.contains(DateTime(2024, 3, 3, 23, 59)));
    EXPECT_FALSE(week.contains(day(2024, 3, 11)));
    EXPECT_EQ(week.toString(), QStringLiteral("DayRange(2024-03-04..2024-03-10)"));
}

}  // namespace

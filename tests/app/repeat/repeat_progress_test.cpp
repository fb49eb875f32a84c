/*
 * Checks what RepeatProgress derives from a list of done days, a start, a rule, the current moment
 * and an optional end. The object is built once per case and then asked for streaks, completion,
 * the state of a day or a month of states. Rules with n= are flexible: they are measured in
 * periods that reach a goal, while the others are measured in scheduled days. The current moment
 * is fixed, so the expected numbers do not depend on when the tests run.
 */
#include "helpers/repeat_progress.h"
#include "repeat_printers.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

using namespace brevola;

namespace {

// The raw cases pass free text through here as well, so parse must return a value for it; such a
// rule then counts nothing.
RepeatRule rule(const char* text) {
    return *RepeatRule::parse(QString::fromUtf8(text));
}
DateTime day(int y, int m, int d) {
    return DateTime::utc(y, m, d);
}

// Today is Wednesday 13 March 2024, 15:00 local.
const DateTime now = DateTime(2024, 3, 13, 15, 0);

// Done days may carry a local time, such as 07:00 on 13 March, and are matched by their date.
class RepeatProgressTest : public ::testing::Test {
protected:
    test::ScopedTimeZone zone{"Europe/Berlin"};
};

// An occurrence today that is not done yet neither adds to a streak nor breaks it, and a running
// period is treated the same way until it reaches its goal. With 1, 2, 3 and 11 March done, the
// missed 12th sets the current streak to 0 and the best stays 3. A flexible period counts done
// days over its whole span: with n=2 from 10 January, the 2nd and the 20th together satisfy
// January although the 2nd lies before the start.
TEST_F(RepeatProgressTest, Streaks) {
    const struct {
        const char* name;
        const char* rule;
        DateTime start;
        std::optional<DateTime> until;
        QList<DateTime> done;
        // The values are the current streak, the best streak and their unit.
        StreakResult expected;
    } cases[] = {
        {"today still open",
         "R1;f=D",
         day(2024, 3, 1),
         {},
         {day(2024, 3, 11), day(2024, 3, 12)},
         {2, 2, StreakUnit::days}},
        {"today done",
         "R1;f=D",
         day(2024, 3, 1),
         {},
         {day(2024, 3, 11), day(2024, 3, 12), DateTime(2024, 3, 13, 7, 0)},
         {3, 3, StreakUnit::days}},
        {"yesterday missed",
         "R1;f=D",
         day(2024, 3, 1),
         {},
         {day(2024, 3, 1), day(2024, 3, 2), day(2024, 3, 3), day(2024, 3, 11)},
         {0, 3, StreakUnit::days}},
        {"until in the past keeps its last day",
         "R1;f=D",
         day(2024, 3, 1),
         day(2024, 3, 5),
         {day(2024, 3, 1), day(2024, 3, 2), day(2024, 3, 3), day(2024, 3, 4)},
         {0, 4, StreakUnit::days}},
        {"only scheduled days count",
         "R1;f=W;d=MO,WE",
         day(2024, 3, 1),
         {},
         {day(2024, 3, 4), day(2024, 3, 5), day(2024, 3, 6), day(2024, 3, 11)},
         {3, 3, StreakUnit::days}},
        {"not started yet", "R1;f=D", day(2024, 4, 1), {}, {}, {0, 0, StreakUnit::days}},
        // 3 times a week from last week: 3 done last week, 1 this week (still running).
        {"flexible, running period left out",
         "R1;f=W;n=3",
         day(2024, 3, 4),
         {},
         {day(2024, 3, 4), day(2024, 3, 6), day(2024, 3, 8), day(2024, 3, 12)},
         {1, 1, StreakUnit::periods}},
        {"flexible, running period satisfied",
         "R1;f=W;n=2",
         day(2024, 3, 4),
         {},
         {day(2024, 3, 4), day(2024, 3, 6), day(2024, 3, 11), day(2024, 3, 12)},
         {2, 2, StreakUnit::periods}},
        {"flexible, a week missed",
         "R1;f=W;n=1",
         day(2024, 2, 19),
         {},
         {day(2024, 2, 20), day(2024, 3, 5)},
         {1, 1, StreakUnit::periods}},
        {"flexible months",
         "R1;f=M;n=2",
         day(2024, 1, 10),
         {},
         {day(2024, 1, 2), day(2024, 1, 20), day(2024, 2, 3), day(2024, 2, 4), day(2024, 3, 1)},
         {2, 2, StreakUnit::periods}},
        {"flexible, one block past the representable days",
         "R1;f=W;i=2000000000;n=2",
         day(2024, 3, 4),
         {},
         {day(2024, 3, 5), day(2024, 3, 12)},
         {1, 1, StreakUnit::periods}},
        {"raw", "whenever", day(2024, 3, 1), {}, {day(2024, 3, 12)}, {0, 0, StreakUnit::days}},
    };
    for (const auto& c : cases) {
        const RepeatProgress progress(c.done, c.start, rule(c.rule), now, c.until);
        EXPECT_EQ(progress.streaks(), c.expected)
            << c.name << ": " << progress.streaks().toString().toStdString();
    }
}

// Unlike a streak, completion counts today's occurrence and the running period as due even while
// they are open. The same n=3 data that gives a streak of 1 therefore gives 1 of 2 periods here.
// Done days off the schedule or after the end are ignored: from 1 to 4 March, with the 1st and the
// 10th done, the result is 1 of 4.
TEST_F(RepeatProgressTest, Completion) {
    const struct {
        const char* name;
        const char* rule;
        DateTime start;
        std::optional<DateTime> until;
        QList<DateTime> done;
        CompletionSummary expected;
        // The ratio is 0.0 when nothing is due, so 0 of 0 must not turn into a division by zero.
        double ratio;
    } cases[] = {
        {"started today, nothing done",
         "R1;f=D",
         day(2024, 3, 13),
         {},
         {},
         {0, 1, StreakUnit::days},
         0.0},
        {"today counts when it occurs",
         "R1;f=D",
         day(2024, 3, 11),
         {},
         {day(2024, 3, 11), day(2024, 3, 13)},
         {2, 3, StreakUnit::days},
         2.0 / 3},
        {"done days off the schedule do not count",
         "R1;f=W;d=MO",
         day(2024, 3, 1),
         {},
         {day(2024, 3, 4), day(2024, 3, 5)},
         {1, 2, StreakUnit::days},
         0.5},
        {"until ends the count",
         "R1;f=D",
         day(2024, 3, 1),
         day(2024, 3, 4),
         {day(2024, 3, 1), day(2024, 3, 10)},
         {1, 4, StreakUnit::days},
         0.25},
        {"flexible counts periods, the running one too",
         "R1;f=W;n=3",
         day(2024, 3, 4),
         {},
         {day(2024, 3, 4), day(2024, 3, 6), day(2024, 3, 8), day(2024, 3, 12)},
         {1, 2, StreakUnit::periods},
         0.5},
        {"flexible months, one block past the representable days",
         "R1;f=M;i=2000000000;n=3",
         day(2024, 1, 10),
         {},
         {day(2024, 1, 12), day(2024, 3, 1)},
         {0, 1, StreakUnit::periods},
         0.0},
        {"not started",
         "R1;f=D",
         day(2024, 5, 1),
         {},
         {day(2024, 3, 1)},
         {0, 0, StreakUnit::days},
         0.0},
        {"raw", "??", day(2024, 3, 1), {}, {day(2024, 3, 1)}, {0, 0, StreakUnit::days}, 0.0},
    };
    for (const auto& c : cases) {
        const RepeatProgress progress(c.done, c.start, rule(c.rule), now, c.until);
        EXPECT_EQ(progress.completion(), c.expected)
            << c.name << ": " << progress.completion().toString().toStdString();
        // Compares with a small tolerance, since 2.0 / 3 has no exact double.
        EXPECT_DOUBLE_EQ(progress.completion().ratio(), c.ratio) << c.name;
    }
}

TEST_F(RepeatProgressTest, StateOfDays) {
    // Done are a Monday, which is scheduled, and Saturday the 9th, which is not. The window runs
    // from 1 to 27 March.
    const RepeatProgress weekly({day(2024, 3, 4), day(2024, 3, 9)}, day(2024, 3, 1),
                                rule("R1;f=W;d=MO,WE"), now, day(2024, 3, 27));
    const struct {
        DateTime day;
        DayState state;
    } cases[] = {
        {day(2024, 3, 4), DayState::done},
        {DateTime(2024, 3, 9, 18, 0), DayState::done},  // done although not scheduled
        {day(2024, 3, 6), DayState::missed},
        {day(2024, 3, 13), DayState::dueToday},
        {day(2024, 3, 18), DayState::future},
        {day(2024, 3, 12), DayState::notScheduled},
        {day(2024, 2, 28), DayState::notScheduled},  // before the start
        {day(2024, 4, 1), DayState::notScheduled},   // after until
    };
    // A done day wins over the schedule. 28 February is a Wednesday and 1 April a Monday, so only
    // the window keeps these two from being scheduled.
    for (const auto& c : cases) {
        EXPECT_EQ(weekly.stateOf(c.day), c.state) << RepeatRule::isoDay(c.day).toStdString();
    }

    const RepeatRule flexible = rule("R1;f=W;n=2");
    // One of two is done in the week of 11 March, so the goal is still open.
    const RepeatProgress open({day(2024, 3, 11)}, day(2024, 3, 4), flexible, now);
    EXPECT_EQ(open.stateOf(day(2024, 3, 13)), DayState::dueToday);
    // A flexible rule owes no particular day, so a past day without an entry is not missed.
    EXPECT_EQ(open.stateOf(day(2024, 3, 12)), DayState::notScheduled);
    EXPECT_EQ(open.stateOf(day(2024, 3, 14)), DayState::future);
    const RepeatProgress satisfied({day(2024, 3, 11), day(2024, 3, 12)}, day(2024, 3, 4), flexible,
                                   now);
    // Once the goal is reached, today is no longer due.
    EXPECT_EQ(satisfied.stateOf(day(2024, 3, 13)), DayState::notScheduled);
    // The period around now is 11 to 17 March, and both done days lie in it.
    EXPECT_EQ(satisfied.doneInPeriod(flexible.periodOf(now, day(2024, 3, 4))), 2);
    EXPECT_TRUE(satisfied.periodSatisfied(flexible.periodOf(now, day(2024, 3, 4))));
    EXPECT_FALSE(open.periodSatisfied(flexible.periodOf(now, day(2024, 3, 4))));
    EXPECT_EQ(open.goal(), 2);
    // A rule with fixed days has a goal of 1.
    EXPECT_EQ(weekly.goal(), 1);
}

TEST_F(RepeatProgressTest, CalendarStatesCoverTheMonth) {
    const RepeatProgress progress({day(2024, 2, 5)}, day(2024, 2, 1), rule("R1;f=D"), now);
    // The month comes from the date given; its day and time do not matter.
    const auto states = progress.calendarStates(DateTime(2024, 2, 17, 23, 30));
    // ASSERT ends the test on a wrong size, before the first and last keys are read.
    ASSERT_EQ(states.size(), 29);
    EXPECT_EQ(states.firstKey(), day(2024, 2, 1));
    EXPECT_EQ(states.lastKey(), day(2024, 2, 29));
    EXPECT_EQ(states.value(day(2024, 2, 5)), DayState::done);
    EXPECT_EQ(states.value(day(2024, 2, 6)), DayState::missed);
    EXPECT_EQ(progress.calendarStates(now).value(day(2024, 3, 13)), DayState::dueToday);
    EXPECT_EQ(progress.calendarStates(now).value(day(2024, 3, 14)), DayState::future);
}

TEST_F(RepeatProgressTest, Texts) {
    EXPECT_EQ((StreakResult{2, 5, StreakUnit::days}).toString(),
              QStringLiteral("StreakResult(current: 2, best: 5, StreakUnit.days)"));
    EXPECT_EQ((CompletionSummary{1, 2, StreakUnit::periods}).toString(),
              QStringLiteral("CompletionSummary(1/2 StreakUnit.periods)"));
}

}  // namespace

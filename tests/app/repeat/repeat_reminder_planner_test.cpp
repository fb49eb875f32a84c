/*
 * Checks how RepeatReminderPlanner::next picks the reminder to arm from the rule, the last armed
 * occurrence and the current moment. A plan pairs the occurrence's day, a UTC midnight, with a
 * local moment to fire. Most cases share one start and fixed moments in Berlin; a separate test
 * moves to New York to reach the end of the representable range.
 */
#include "helpers/repeat_reminder_planner.h"
#include "repeat_printers.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

using namespace brevola;

namespace {

RepeatRule rule(const char* text) {
    return *RepeatRule::parse(QString::fromUtf8(text));
}
DateTime day(int y, int m, int d) {
    return DateTime::utc(y, m, d);
}
// Builds a moment in the zone active during the test, the kind that fireAt must have.
DateTime local(int y, int m, int d, int h, int min = 0) {
    return DateTime(y, m, d, h, min);
}

class RepeatReminderPlannerTest : public ::testing::Test {
protected:
    test::ScopedTimeZone zone{"Europe/Berlin"};
};

// A reminder fires lead days before its occurrence at the time t, and that moment must lie
// strictly after now: at exactly 08:00 today's is gone. When the lead moment has passed but the
// occurrence's own time has not, the plan catches up on the day itself. With lead=2 on Tuesday 12
// March at 19:00, the moment for Wednesday the 13th was Monday 18:00, so it fires on the 13th at
// 18:00. A lead too long to represent ends in the same catch-up.
TEST_F(RepeatReminderPlannerTest, PlansTheNextReminder) {
    const DateTime start = day(2024, 3, 1);
    const struct {
        const char* name;
        const char* rule;
        // The occurrence, not the firing moment, that was armed last. The plan must move past it:
        // with the 13th armed, the next is the 20th, firing on the 18th. Without this, the
        // catch-up would arm the 13th a second time.
        std::optional<DateTime> lastArmed;
        DateTime now;
        // Leaves out today's occurrence even though its time is still ahead.
        bool skipToday;
        std::optional<DateTime> until;
        std::optional<ReminderPlan> expected;
    } cases[] = {
        {"before today's time",
         "R1;f=D;t=08:00",
         {},
         local(2024, 3, 10, 7),
         false,
         {},
         ReminderPlan{day(2024, 3, 10), local(2024, 3, 10, 8)}},
        {"after today's time",
         "R1;f=D;t=08:00",
         {},
         local(2024, 3, 10, 9),
         false,
         {},
         ReminderPlan{day(2024, 3, 11), local(2024, 3, 11, 8)}},
        {"exactly at the time",
         "R1;f=D;t=08:00",
         {},
         local(2024, 3, 10, 8),
         false,
         {},
         ReminderPlan{day(2024, 3, 11), local(2024, 3, 11, 8)}},
        {"lead day passed, caught up",
         "R1;f=D;t=08:00;lead=1",
         {},
         local(2024, 3, 10, 9),
         false,
         {},
         ReminderPlan{day(2024, 3, 11), local(2024, 3, 11, 8)}},
        {"lead day passed, already armed",
         "R1;f=D;t=08:00;lead=1",
         day(2024, 3, 11),
         local(2024, 3, 10, 9),
         false,
         {},
         ReminderPlan{day(2024, 3, 12), local(2024, 3, 11, 8)}},
        {"lead passed, caught up today",
         "R1;f=D;t=08:00;lead=1",
         {},
         local(2024, 3, 10, 7),
         false,
         {},
         ReminderPlan{day(2024, 3, 10), local(2024, 3, 10, 8)}},
        {"lead ahead",
         "R1;f=D;t=08:00;lead=1",
         day(2024, 3, 10),
         local(2024, 3, 10, 7),
         false,
         {},
         ReminderPlan{day(2024, 3, 11), local(2024, 3, 10, 8)}},
        {"lead longer than the schedule",
         "R1;f=D;t=08:00;lead=1000",
         {},
         local(2024, 3, 10, 9),
         false,
         {},
         ReminderPlan{day(2024, 3, 11), local(2024, 3, 11, 8)}},
        {"lead beyond the representable days",
         "R1;f=D;t=08:00;lead=2000000000",
         {},
         local(2024, 3, 10, 9),
         false,
         {},
         ReminderPlan{day(2024, 3, 11), local(2024, 3, 11, 8)}},
        {"lead across a month",
         "R1;f=M;md=1;t=20:00;lead=2",
         {},
         local(2024, 3, 5, 9),
         false,
         {},
         ReminderPlan{day(2024, 4, 1), local(2024, 3, 30, 20)}},
        {"skip today",
         "R1;f=D;t=08:00",
         {},
         local(2024, 3, 10, 7),
         true,
         {},
         ReminderPlan{day(2024, 3, 11), local(2024, 3, 11, 8)}},
        {"weekly, catch-up on the same day",
         "R1;f=W;d=WE;t=18:00;lead=2",
         {},
         local(2024, 3, 12, 19),
         false,
         {},
         ReminderPlan{day(2024, 3, 13), local(2024, 3, 13, 18)}},
        {"weekly, armed one skipped",
         "R1;f=W;d=WE;t=18:00;lead=2",
         day(2024, 3, 13),
         local(2024, 3, 12, 19),
         false,
         {},
         ReminderPlan{day(2024, 3, 20), local(2024, 3, 18, 18)}},
        {"until reached",
         "R1;f=D;t=08:00",
         {},
         local(2024, 3, 10, 9),
         false,
         day(2024, 3, 10),
         std::nullopt},
        {"past until",
         "R1;f=D;t=08:00",
         {},
         local(2024, 3, 20, 7),
         false,
         day(2024, 3, 10),
         std::nullopt},
        {"no reminder", "R1;f=D", {}, local(2024, 3, 10, 7), false, {}, std::nullopt},
        {"raw", "sometimes", {}, local(2024, 3, 10, 7), false, {}, std::nullopt},
        {"before the start",
         "R1;f=D;t=08:00",
         {},
         local(2024, 2, 20, 9),
         false,
         {},
         ReminderPlan{day(2024, 3, 1), local(2024, 3, 1, 8)}},
        {"far sparse rule",
         "R1;f=Y;i=100000;t=08:00",
         day(2024, 3, 1),
         local(2024, 3, 1, 9),
         false,
         {},
         ReminderPlan{day(102024, 3, 1), local(102024, 3, 1, 8)}},
        // Berlin skips 02:00-03:00 on 31 March 2024: the reminder moves forward.
        {"in the DST gap",
         "R1;f=D;t=02:30",
         {},
         local(2024, 3, 30, 12),
         false,
         {},
         ReminderPlan{day(2024, 3, 31), local(2024, 3, 31, 3, 30)}},
    };
    for (const auto& c : cases) {
        const auto plan = RepeatReminderPlanner::next(start, c.lastArmed, c.now, rule(c.rule),
                                                      c.skipToday, c.until);
        EXPECT_EQ(plan.has_value(), c.expected.has_value()) << c.name;
        // Both sides must hold a value before they are dereferenced; a mismatch has already been
        // reported above.
        if (plan && c.expected) {
            EXPECT_EQ(*plan, *c.expected) << c.name << ": " << plan->toString().toStdString();
            EXPECT_FALSE(plan->fireAt.isUtc());
        }
    }
}

// West of UTC, the reminder of an occurrence on the last representable day falls past the
// last representable moment: there is nothing to arm.
TEST_F(RepeatReminderPlannerTest, NothingPastTheLastRepresentableMoment) {
    // Replaces the fixture's Berlin zone for this test. Here 23:59 local is already the next day
    // in UTC.
    const test::ScopedTimeZone west{"America/New_York"};
    const DateTime start = day(2024, 3, 1);
    // The interval is the exact number of days from the start to the last representable day, so
    // the rule's second occurrence falls on that day.
    const int toLastDay =
        int((day(1970, 1, 1) + std::chrono::days(99999999) - start) / std::chrono::days(1));
    const RepeatRule r =
        rule(QStringLiteral("R1;f=D;i=%1;t=23:59").arg(toLastDay).toUtf8().constData());
    // On 10 March the occurrence on the start day is over, which leaves only the one on the last
    // day.
    EXPECT_EQ(RepeatReminderPlanner::next(start, {}, local(2024, 3, 10, 9), r), std::nullopt);
}

TEST_F(RepeatReminderPlannerTest, PlanText) {
    // The text shows the occurrence as a bare day and the firing moment with its time down to
    // milliseconds.
    const ReminderPlan plan{day(2024, 3, 5), local(2024, 3, 5, 8)};
    EXPECT_EQ(plan.toString(),
              QStringLiteral("ReminderPlan(2024-03-05 @ 2024-03-05 08:00:00.000)"));
}

}  // namespace

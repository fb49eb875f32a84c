/*
 * Checks the state behind the repeat-rule editor without any widgets: a stored rule is parsed and
 * opened against a fixed start date, fields are changed directly or through setters, and the
 * result is read back as serialized text. Presets are derived from the start, so the same rule
 * text can match one for one start and none for another. Text comparison makes the tests sensitive
 * to what is omitted as well as to what is written, such as an interval of 1 or an empty weekday
 * set.
 */
#include "views/task_screen/repeat_rule_editor_state.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace brevola {
namespace {

// Thursday 7 March 2024.
const DateTime kStart(2024, 3, 7, 10, 30);

// Passes no end date; the tests about ends call open() themselves.
RepeatRuleEditorState openOn(const QString& pattern) {
    return RepeatRuleEditorState::open(RepeatRule::parse(pattern), kStart, std::nullopt);
}

TEST(RepeatRuleEditorState, OpensStoredRulesAndWritesThemBackUnchanged) {
    struct Case {
        const char* pattern;
        const char* marked;  // "" when the custom editor opens
    };
    // Presets match only with interval 1 and the start's own values: TH, day 7 and month 3 are
    // marked, while i=3, md=L or a flexible count open the custom editor. A reminder time alone
    // does not prevent a match, as "R1;f=D;t=07:30" shows.
    const Case cases[] = {
        {"R1;f=D", "day"},
        {"R1;f=D;t=07:30", "day"},
        {"R1;f=D;i=3", ""},
        {"R1;f=W;d=MO,TU,WE,TH,FR", "weekdays"},
        {"R1;f=W;d=SA,SU", "weekends"},
        {"R1;f=W;d=TH", "week"},
        {"R1;f=W;i=2;d=MO;t=08:05;lead=2", ""},
        {"R1;f=W;n=3", ""},
        {"R1;f=M;md=7", "month"},
        {"R1;f=M;md=L", ""},
        {"R1;f=M;i=2;n=4", ""},
        {"R1;f=Y;mo=3;md=7", "year"},
        {"R1;f=Y;mo=2;md=L", ""},
        {"R1;f=Y;i=5;mo=12;md=25;t=23:59;lead=90", ""},
    };
    for (const Case& c : cases) {
        const QString pattern = QString::fromLatin1(c.pattern);
        const RepeatRuleEditorState s = openOn(pattern);
        EXPECT_EQ(s.rule().serialize(), pattern) << c.pattern;
        EXPECT_EQ(s.markedPreset().value_or(QString()), QString::fromLatin1(c.marked)) << c.pattern;
        EXPECT_EQ(s.custom, QString::fromLatin1(c.marked).isEmpty()) << c.pattern;
    }
}

// Text that is not in the rule format is treated like a missing rule: the editor falls back to
// weekly on Thursday, with the reminder off.
TEST(RepeatRuleEditorState, NoRuleOrRawTextOpensOnTheStartsWeekday) {
    for (const QString& pattern : {QString(), QStringLiteral("every full moon")}) {
        const RepeatRuleEditorState s = openOn(pattern);
        EXPECT_EQ(s.rule().serialize(), QStringLiteral("R1;f=W;d=TH"));
        EXPECT_EQ(s.markedPreset(), QStringLiteral("week"));
        EXPECT_FALSE(s.custom);
        EXPECT_FALSE(s.reminder);
    }
}

// Each mode has its own fields and rule() writes only those of the active one. Switching to
// flexible weeks or to monthly therefore hides MO,FR without erasing it, and switching back brings
// it out again.
TEST(RepeatRuleEditorState, FieldsKeepTheirValuesAcrossFrequencies) {
    RepeatRuleEditorState s = openOn(QStringLiteral("R1;f=W;d=MO,FR"));
    s.flexibleWeek = true;
    s.timesPerWeek = 3;
    EXPECT_EQ(s.rule().serialize(), QStringLiteral("R1;f=W;n=3"));
    s.flexibleWeek = false;
    EXPECT_EQ(s.rule().serialize(), QStringLiteral("R1;f=W;d=MO,FR"));
    s.frequency = RepeatFrequency::monthly;
    s.monthMode = MonthMode::lastDay;
    EXPECT_EQ(s.rule().serialize(), QStringLiteral("R1;f=M;md=L"));
    s.frequency = RepeatFrequency::weekly;
    EXPECT_EQ(s.rule().serialize(), QStringLiteral("R1;f=W;d=MO,FR"));
    // An empty set means the start's weekday and writes no day part.
    s.toggleWeekday(Weekday::mo);
    s.toggleWeekday(Weekday::fr);
    EXPECT_EQ(s.rule().serialize(), QStringLiteral("R1;f=W"));
}

TEST(RepeatRuleEditorState, YearlyDayIsClampedToTheMonthOf2024) {
    RepeatRuleEditorState s = openOn(QStringLiteral("R1;f=Y;mo=1;md=31"));
    s.setMonth(2);
    // The clamp changes the stored field, not just the output, so the 31 is gone after the month
    // changes.
    EXPECT_EQ(s.monthDay, 29);
    EXPECT_EQ(s.monthDayMaximum(), 29);
    EXPECT_EQ(s.rule().serialize(), QStringLiteral("R1;f=Y;mo=2;md=29"));
}

// Applying a preset takes the day from the start and drops i=4, but leaves the 06:00 reminder
// alone.
TEST(RepeatRuleEditorState, PresetsFollowTheStartAndResetTheInterval) {
    RepeatRuleEditorState s = openOn(QStringLiteral("R1;f=D;i=4;t=06:00"));
    s.applyPreset(QStringLiteral("month"));
    EXPECT_EQ(s.rule().serialize(), QStringLiteral("R1;f=M;md=7;t=06:00"));
    EXPECT_EQ(s.markedPreset(), QStringLiteral("month"));
    s.setStart(DateTime(2024, 3, 8));
    // The fields stay; the preset "month" now means the 8th, so nothing is marked.
    EXPECT_EQ(s.rule().serialize(), QStringLiteral("R1;f=M;md=7;t=06:00"));
    EXPECT_EQ(s.matchingPreset(), std::nullopt);
}

TEST(RepeatRuleEditorState, StartAndEnd) {
    RepeatRuleEditorState s =
        RepeatRuleEditorState::open(std::nullopt, kStart, DateTime(2024, 3, 20));
    EXPECT_EQ(s.untilPickerInitial(), DateTime(2024, 3, 20));
    // Moving the start past the end of 20 March clears the end. With none set, the picker proposes
    // the start plus one year.
    s.setStart(DateTime(2024, 3, 21));
    EXPECT_FALSE(s.until);
    EXPECT_EQ(s.untilPickerInitial(), DateTime(2025, 3, 21));
    // A stored end before the start is reported, not silently dropped.
    const RepeatRuleEditorState stored =
        RepeatRuleEditorState::open(std::nullopt, kStart, DateTime(2024, 3, 1));
    EXPECT_TRUE(stored.endBeforeStart());
    // An end before the start is unusable as the proposal, so the picker opens on the start,
    // including its 10:30 time.
    EXPECT_EQ(stored.untilPickerInitial(), kStart);
    // 29 February start: a year later is the 28th.
    const RepeatRuleEditorState leap =
        RepeatRuleEditorState::open(std::nullopt, DateTime(2024, 2, 29), std::nullopt);
    EXPECT_EQ(leap.untilPickerInitial(), DateTime(2025, 2, 28));
}

// Changing the time touches only the hour and minute. Lead days are capped at 90, so 120 is
// reduced instead of refused.
TEST(RepeatRuleEditorState, ReminderTimeKeepsItsLeadDays) {
    RepeatRuleEditorState s = openOn(QStringLiteral("R1;f=D;t=07:30;lead=2"));
    s.setReminderTime(21, 5);
    EXPECT_EQ(s.rule().serialize(), QStringLiteral("R1;f=D;t=21:05;lead=2"));
    s.setLeadDays(120);
    EXPECT_EQ(s.reminder->leadDays, 90);
}

}  // namespace
}  // namespace brevola

/*
 * Pins down the text form of RepeatRule: which texts can be read, what serialize() writes back,
 * and which texts are kept unchanged as raw rules. The main table sends each text through parse(),
 * serialize() and parse() again, so the written form has to read back to an equal rule. An
 * unreadable text still gives a rule, an empty or blank one gives none, and a bad value handed
 * straight to the constructor throws. The other tests cover field access, equality and hashing,
 * the every-day check and the weekday helpers.
 */
#include "models/repeat_rule.h"
#include "repeat_printers.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace brevola;

namespace {

struct TextCase {
    const char* text;
    const char* written;  // serialize() of the parsed rule
    // True when the text could not be read; written is then the trimmed input itself.
    bool raw;
};

// Reading forgives case and blanks but not bad values. Spaces around keys and values, lower-case
// codes, an empty part and unknown keys such as color are accepted. The R1 mark must be upper
// case, and a part without a key and an equals sign, such as "junk" or "=D", makes the whole text
// raw, as does a value out of range.
TEST(RepeatRuleTextTest, ReadsAndWrites) {
    // Written text is normalised. Weekdays come out in week order, so "fr,mo" becomes "MO,FR"; mo
    // goes before md; the defaults i=1 and lead=0 are left out. Hours are padded, so 7:05 becomes
    // 07:05, but 7:5 and 007:30 are refused. Where fields compete, d and md win over n.
    const TextCase cases[] = {
        {"R1;f=D", "R1;f=D", false},
        {"R1;f=W;d=fr,mo", "R1;f=W;d=MO,FR", false},
        {"R1;f=W;d=MO,FR", "R1;f=W;d=MO,FR", false},
        {"R1;f=D;i=1", "R1;f=D", false},
        {"R1;f=W;i=2;d=MO,TH;t=07:30;lead=1", "R1;f=W;i=2;d=MO,TH;t=07:30;lead=1", false},
        {"  R1;f=M;md=L  ", "R1;f=M;md=L", false},
        {"R1;f=Y;mo=3;md=14", "R1;f=Y;mo=3;md=14", false},
        {"R1;f=Y;md=L;mo=2", "R1;f=Y;mo=2;md=L", false},
        {"R1;f=M;n=3", "R1;f=M;n=3", false},
        {"R1;f=W;n=2", "R1;f=W;n=2", false},
        {"R1; F = w ; i=2; ;d= mo , th ", "R1;f=W;i=2;d=MO,TH", false},
        {"R1;f=D;f=W", "R1;f=W", false},  // a later part replaces an earlier one
        {"R1;f=D;x=1;color=red", "R1;f=D", false},
        {"R1;f=D;i=100000", "R1;f=D;i=100000", false},
        // Fields that do not fit the frequency are dropped.
        {"R1;f=W;d=MO;n=2", "R1;f=W;d=MO", false},
        {"R1;f=M;md=L;n=2", "R1;f=M;md=L", false},
        {"R1;f=M;md=5;n=2", "R1;f=M;md=5", false},
        {"R1;f=D;md=5", "R1;f=D", false},
        {"R1;f=M;mo=3;d=MO", "R1;f=M", false},
        {"R1;f=Y;n=2", "R1;f=Y", false},
        {"R1;f=M;md=L;md=4", "R1;f=M;md=4", false},
        // Reminder.
        {"R1;f=D;t=7:05", "R1;f=D;t=07:05", false},
        {"R1;f=D;t=23:59;lead=0", "R1;f=D;t=23:59", false},
        {"R1;f=D;lead=2", "R1;f=D", false},
        {"R1;f=D;lead=x", "R1;f=D", false},  // lead is read only with t
        // Older forms.
        {"Monday, Friday", "R1;f=W;d=MO,FR", false},
        {"MONDAY,TUESDAY,WEDNESDAY,THURSDAY,FRIDAY,SATURDAY,SUNDAY",
         "R1;f=W;d=MO,TU,WE,TH,FR,SA,SU", false},
        {"daily", "R1;f=D", false},
        {"WEEKLY", "R1;f=W", false},
        {"Monthly", "R1;f=M", false},
        // Unreadable texts are kept as they are (trimmed).
        {"R1;f=D;i=0", "R1;f=D;i=0", true},
        {"R1;f=D;i=-2", "R1;f=D;i=-2", true},
        {"R1;f=D;i=", "R1;f=D;i=", true},
        {"R1;f=D;i=99999999999", "R1;f=D;i=99999999999", true},
        {"R1;f=M;md=32", "R1;f=M;md=32", true},
        {"R1;f=D;md=0", "R1;f=D;md=0", true},  // checked before it is dropped
        {"R1;f=Y;mo=13", "R1;f=Y;mo=13", true},
        {"R1;f=W;n=0", "R1;f=W;n=0", true},
        {"R1;f=D;t=24:00", "R1;f=D;t=24:00", true},
        {"R1;f=D;t=7:5", "R1;f=D;t=7:5", true},
        {"R1;f=D;t=007:30", "R1;f=D;t=007:30", true},
        {"R1;f=D;t=07:60", "R1;f=D;t=07:60", true},
        {"R1;f=D;t=07:30;lead=-1", "R1;f=D;t=07:30;lead=-1", true},
        {"R1;f=W;d=MO,,FR", "R1;f=W;d=MO,,FR", true},
        {"R1;f=W;d=MON", "R1;f=W;d=MON", true},
        {"R1;f=W;d=\xC5\xBFu", "R1;f=W;d=\xC5\xBFu", true},  // U+017F upper-cases to "S"
        {"R1;f=X", "R1;f=X", true},
        {"R1;i=2", "R1;i=2", true},
        {"R1;=D;f=D", "R1;=D;f=D", true},
        {"R1;f=D;junk", "R1;f=D;junk", true},
        {"r1;f=D", "r1;f=D", true},
        {"every day", "every day", true},
        {" weekly please ", "weekly please", true},
    };
    for (const auto& c : cases) {
        // Decoding as UTF-8 matters for the U+017F row: upper-casing that letter and "u" gives
        // "SU", which must still not pass for Sunday.
        const auto rule = RepeatRule::parse(QString::fromUtf8(c.text));
        // Stops the test on an empty result, because the lines below dereference rule.
        ASSERT_TRUE(rule.has_value()) << c.text;
        EXPECT_EQ(rule->serialize(), QString::fromUtf8(c.written)) << c.text;
        EXPECT_EQ(rule->isRaw(), c.raw) << c.text;
        // What was written reads back as the same rule.
        EXPECT_EQ(RepeatRule::parse(rule->serialize()), rule) << c.text;
    }
}

TEST(RepeatRuleTextTest, FieldsOfReadRules) {
    const auto weekly = *RepeatRule::parse(QStringLiteral("R1;f=W;i=2;d=TH,MO;t=7:05;lead=3"));
    EXPECT_EQ(weekly.frequency(), RepeatFrequency::weekly);
    EXPECT_EQ(weekly.interval(), 2);
    // The text lists TH before MO; a set compares without regard to that order.
    EXPECT_EQ(weekly.weekdays(), (std::set<Weekday>{Weekday::mo, Weekday::th}));
    ASSERT_TRUE(weekly.reminder().has_value());
    // The members are hour, minute and lead: t=7:05 with lead=3 gives {7, 5, 3}.
    EXPECT_EQ(*weekly.reminder(), (ReminderSpec{7, 5, 3}));
    EXPECT_EQ(weekly.reminder()->timeLabel(), QStringLiteral("07:05"));
    EXPECT_FALSE(weekly.isFlexible());

    const auto yearly = *RepeatRule::parse(QStringLiteral("R1;f=Y;mo=2;md=L"));
    // md=L sets the last-day flag and leaves monthDay() empty, so callers have to ask for both.
    EXPECT_TRUE(yearly.lastDayOfMonth());
    EXPECT_FALSE(yearly.monthDay().has_value());
    EXPECT_EQ(yearly.month(), 2);

    const auto flexible = *RepeatRule::parse(QStringLiteral("R1;f=M;n=3"));
    // A count per period without fixed days, as n=3 gives here, is what makes a rule flexible.
    EXPECT_TRUE(flexible.isFlexible());
    EXPECT_EQ(flexible.timesPerPeriod(), 3);

    // A raw rule answers the getters with defaults: daily, interval 1, no reminder. Code that
    // skips isRaw() would take it for a daily rule, yet isEveryday() is false for it.
    const auto raw = *RepeatRule::parse(QStringLiteral("  every day "));
    EXPECT_EQ(raw.raw(), QStringLiteral("every day"));
    EXPECT_EQ(raw.frequency(), RepeatFrequency::daily);
    EXPECT_EQ(raw.interval(), 1);
    EXPECT_FALSE(raw.reminder().has_value());
    EXPECT_FALSE(raw.isEveryday());

    // Null and blank texts mean no repetition, and isRepeating() agrees with parse() on them. It
    // does not judge the text beyond that: "x" counts as repeating although it can be read only as
    // raw.
    EXPECT_FALSE(RepeatRule::parse(QString()).has_value());
    EXPECT_FALSE(RepeatRule::parse(QStringLiteral("   ")).has_value());
    EXPECT_FALSE(RepeatRule::isRepeating(QStringLiteral(" \t ")));
    EXPECT_FALSE(RepeatRule::isRepeating(QString()));
    EXPECT_TRUE(RepeatRule::isRepeating(QStringLiteral("x")));
}

TEST(RepeatRuleTextTest, EqualityHashCopyAndText) {
    const auto a = *RepeatRule::parse(QStringLiteral("R1;f=W;d=fr,mo"));
    const auto b = *RepeatRule::parse(QStringLiteral("R1;f=W;d=MO,FR"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // QSet compares hashes before it compares values, so a size of 1 needs both qHash() and
    // operator== to treat the two spellings alike.
    EXPECT_EQ(QSet<RepeatRule>({a, b}).size(), 1);
    EXPECT_NE(a, *RepeatRule::parse(QStringLiteral("R1;f=W;d=MO,FR;t=08:00")));
    EXPECT_EQ(a.toString(), QStringLiteral("RepeatRule(R1;f=W;d=MO,FR)"));

    const auto reminded = *RepeatRule::parse(QStringLiteral("R1;f=D;t=09:00"));
    // copyWith() without arguments keeps frequency, interval and day fields but drops the
    // reminder, so its result is not equal to a rule that had one.
    EXPECT_EQ(reminded.copyWith().serialize(), QStringLiteral("R1;f=D"));
    EXPECT_FALSE(reminded.copyWith().reminder().has_value());
    EXPECT_EQ(
        RepeatRule::parse(QStringLiteral("R1;f=M;i=2;md=L;t=07:00;lead=1"))->copyWith().serialize(),
        QStringLiteral("R1;f=M;i=2;md=L"));
}

// True for a daily rule with interval 1 and for a weekly one that names all seven days with
// interval 1. A reminder makes no difference, while n=7 does not count because it names no days.
TEST(RepeatRuleTextTest, IsEveryday) {
    const struct {
        const char* text;
        bool everyday;
    } cases[] = {
        {"R1;f=D", true},
        {"R1;f=D;t=08:00", true},
        {"R1;f=W;d=MO,TU,WE,TH,FR,SA,SU", true},
        {"R1;f=D;i=2", false},
        {"R1;f=W;d=MO,TU,WE,TH,FR,SA", false},
        {"R1;f=W;i=2;d=MO,TU,WE,TH,FR,SA,SU", false},
        {"R1;f=W;n=7", false},
        {"R1;f=M", false},
        {"every day", false},
    };
    for (const auto& c : cases) {
        // The result of parse() is dereferenced unchecked, so a blank text must not be added to
        // this table.
        EXPECT_EQ(RepeatRule::parse(QString::fromUtf8(c.text))->isEveryday(), c.everyday) << c.text;
    }
}

TEST(RepeatRuleTextTest, BuiltRulesAreNormalisedAndChecked) {
    // The constructor normalises as parse() does: monthDay does not fit a weekly rule and
    // timesPerPeriod gives way to the weekdays, so neither 5 nor the count 2 is written.
    const RepeatRule weekly({.frequency = RepeatFrequency::weekly,
                             .interval = 2,
                             .weekdays = {Weekday::fr, Weekday::mo},
                             .monthDay = 5,
                             .timesPerPeriod = 2,
                             .reminder = ReminderSpec{8, 0, 1}});
    EXPECT_EQ(weekly.serialize(), QStringLiteral("R1;f=W;i=2;d=MO,FR;t=08:00;lead=1"));
    // The last-day flag wins over monthDay, so the 9 disappears and md=L is written.
    const RepeatRule monthly(
        {.frequency = RepeatFrequency::monthly, .monthDay = 9, .lastDayOfMonth = true});
    EXPECT_EQ(monthly.serialize(), QStringLiteral("R1;f=M;md=L"));
    EXPECT_EQ(RepeatRule::fromRaw(QStringLiteral(" odd ")).serialize(), QStringLiteral("odd"));

    // parse() turns such values into a raw rule, but the constructor has no text to fall back on
    // and throws. The limits match the table: 23:59 is accepted there, and 24 is the first hour
    // refused.
    EXPECT_THROW(RepeatRule({.interval = 0}), std::invalid_argument);
    EXPECT_THROW(RepeatRule({.frequency = RepeatFrequency::monthly, .monthDay = 32}),
                 std::invalid_argument);
    EXPECT_THROW(RepeatRule({.frequency = RepeatFrequency::yearly, .month = 0}),
                 std::invalid_argument);
    EXPECT_THROW(RepeatRule({.timesPerPeriod = 0}), std::invalid_argument);
    EXPECT_THROW(RepeatRule({.reminder = ReminderSpec{24, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(RepeatRule({.reminder = ReminderSpec{8, 0, -1}}), std::invalid_argument);
}

TEST(RepeatRuleTextTest, WeekdayHelpers) {
    EXPECT_EQ(weekdayCode(Weekday::mo), QStringLiteral("MO"));
    EXPECT_EQ(weekdayCode(Weekday::su), QStringLiteral("SU"));
    // 6 March 2024 was a Wednesday. At 23:59 local time, a conversion to UTC would move the day to
    // Thursday in zones west of Greenwich.
    EXPECT_EQ(weekdayOf(DateTime(2024, 3, 6, 23, 59)), Weekday::we);
    EXPECT_EQ(weekdayOf(DateTime::utc(2024, 3, 10)), Weekday::su);
    // ISO numbering runs from Monday as 1 to Sunday as 7.
    EXPECT_EQ(isoWeekdayOf(Weekday::su), 7);
}

}  // namespace

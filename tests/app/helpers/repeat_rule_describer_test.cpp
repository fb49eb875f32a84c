#include <gtest/gtest.h>

#include "support/printers.h"

#include "helpers/repeat_rule_describer.h"

#include "generated/intl/messages_all.h"
#include "helpers/locale_formats.h"
#include "process_wide.h"
#include "support/fake_clock_fixture.h"

using namespace brevola;

namespace {

RepeatRule rule(const char* pattern) {
    return *RepeatRule::parse(QString::fromLatin1(pattern));
}

struct Case {
    const char* pattern;
    DateTime start;
    std::optional<DateTime> until;
    bool withUntil;
    const char16_t* english;
    const char16_t* german;
};

const DateTime kWednesday = DateTime::utc(2024, 3, 6);
const DateTime kFebruary = DateTime::utc(2024, 2, 10);
const DateTime kNewYear = DateTime::utc(2024, 12, 31);

const Case kCases[] = {
    {"R1;f=W;d=MO,TU,WE,TH,FR,SA,SU", kWednesday, {}, true, u"Every day", u"Jeden Tag"},
    {"R1;f=D", kWednesday, {}, true, u"Every day", u"Jeden Tag"},
    {"R1;f=D;i=3", kWednesday, {}, true, u"Every 3 days", u"Alle 3 Tage"},
    {"R1;f=W;i=2;d=MO,WE",
     kWednesday,
     {},
     true,
     u"Every 2 weeks on Mon, Wed",
     u"Alle 2 Wochen am Mo, Mi"},
    {"R1;f=W", kWednesday, {}, true, u"Every week on Wed", u"Jede Woche am Mi"},
    {"R1;f=W;n=3", kWednesday, {}, true, u"3 times a week", u"3-mal pro Woche"},
    {"R1;f=M;n=2", kWednesday, {}, true, u"2 times a month", u"2-mal pro Monat"},
    {"R1;f=M;i=3;n=2",
     kWednesday,
     {},
     true,
     u"2 times a month (Every 3 months)",
     u"2-mal pro Monat (Alle 3 Monate)"},
    {"R1;f=M;md=L",
     kWednesday,
     {},
     true,
     u"Every month on the last day",
     u"Jeden Monat am letzten Tag"},
    {"R1;f=M", kWednesday, {}, true, u"Every month on day 6", u"Jeden Monat am 6."},
    {"R1;f=Y;md=L",
     kFebruary,
     {},
     true,
     u"Every year on February 29",
     u"Jedes Jahr am 29. Februar"},
    {"R1;f=Y;mo=4;md=31",
     kFebruary,
     {},
     true,
     u"Every year on April 30",
     u"Jedes Jahr am 30. April"},
    {"R1;f=D", kWednesday, kNewYear, true, u"Every day, until 31/12/2024",
     u"Jeden Tag, bis 31.12.2024"},
    {"R1;f=D", kWednesday, kNewYear, false, u"Every day", u"Jeden Tag"},
    {"every full moon", kWednesday, kNewYear, true, u"Repeat", u"Wiederholen"},
};

class RepeatRuleDescriber : public ::testing::Test {
protected:
    void TearDown() override { S::load(AppLocale{QStringLiteral("en"), {}, std::nullopt}); }
};

}  // namespace

TEST_F(RepeatRuleDescriber, DescribesSchedulesInEnglish) {
    const S s = S::load(AppLocale{QStringLiteral("en"), {}, std::nullopt});
    const RepeatTextLocales locales{QStringLiteral("en"), QStringLiteral("en_GB")};
    for (const Case& c : kCases) {
        EXPECT_EQ(describeRepeatRule(s, rule(c.pattern), c.start, {c.until, c.withUntil, locales}),
                  QStringView(c.english))
            << c.pattern;
    }
}

TEST_F(RepeatRuleDescriber, DescribesSchedulesInGerman) {
    if (!l10n::findExact(u"de"))
        GTEST_SKIP() << "the German table is not part of this build";
    const S s = S::load(AppLocale{QStringLiteral("de"), {}, std::nullopt});
    const RepeatTextLocales locales{QStringLiteral("de"), QStringLiteral("de")};
    for (const Case& c : kCases) {
        const QString text =
            describeRepeatRule(s, rule(c.pattern), c.start, {c.until, c.withUntil, locales});
        if (std::string_view(c.pattern) == "every full moon") {
            EXPECT_EQ(text, s.repeat());
            continue;
        }
        EXPECT_EQ(text, QStringView(c.german)) << c.pattern;
    }
}

TEST_F(RepeatRuleDescriber, RemindersAndUnits) {
    const S s = S::load(AppLocale{QStringLiteral("en"), {}, std::nullopt});
    const RepeatTextLocales locales{QStringLiteral("en"), QStringLiteral("en_GB")};
    EXPECT_EQ(describeRepeatReminder(s, rule("R1;f=D"), locales), std::nullopt);
    EXPECT_EQ(describeRepeatReminder(s, rule("R1;f=D;t=08:00"), locales), u"Reminder at 08:00");
    EXPECT_EQ(describeRepeatReminder(s, rule("R1;f=D;t=08:00;lead=2"), locales),
              u"2 days before at 08:00");
    EXPECT_EQ(describeRepeatReminder(s, rule("R1;f=D;t=20:05;lead=1"), locales),
              u"1 day before at 20:05");
    const RepeatTextLocales us{QStringLiteral("en_US"), QStringLiteral("en_US")};
    EXPECT_EQ(describeRepeatReminder(s, rule("R1;f=D;t=08:00"), us), u"Reminder at 8:00\u202FAM");

    EXPECT_EQ(repeatUnitCount(s, rule("R1;f=D"), 3, true), u"3 days");
    EXPECT_EQ(repeatUnitCount(s, rule("R1;f=M;n=2"), 1, false), u"1 month");
    EXPECT_EQ(repeatUnitCount(s, rule("R1;f=W;n=2"), 2, false), u"2 weeks");
    EXPECT_EQ(repeatUnitCount(s, rule("R1;f=D"), 2, false), u"2 weeks");
    EXPECT_EQ(weekdayShortLabel(Weekday::su, QStringLiteral("en")), u"Sun");
}

TEST_F(RepeatRuleDescriber, DefaultLocalesComeFromTheStoredPreference) {
    // The root resolves a stored "en_US" to the catalogue's "en", but its dates stay
    // month-first; "en" itself shows dates as "en_GB".
    struct Case {
        const char* preference;
        const char* catalogue;
        const char16_t* schedule;
        const char16_t* reminder;
    };
    const Case cases[] = {
        {"en_US", "en", u"Every year on February 29, until 12/31/2024",
         u"Reminder at 8:00\u202FAM"},
        {"en", "en", u"Every year on February 29, until 31/12/2024", u"Reminder at 08:00"},
        {"de", "de", u"Jedes Jahr am 29. Februar, bis 31.12.2024", u"Erinnerung um 08:00"},
    };
    QString preference;
    ProcessWideInstalls installs({.displayLocale = [&preference] {
        return preference;
    }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        if (!l10n::findExact(QString::fromLatin1(c.catalogue)))
            continue;
        preference = QString::fromLatin1(c.preference);
        const S s = S::load(AppLocale{QString::fromLatin1(c.catalogue), {}, std::nullopt});
        EXPECT_EQ(describeRepeatRule(s, rule("R1;f=Y;md=L"), kFebruary, {.until = kNewYear}),
                  QString::fromUtf16(c.schedule));
        EXPECT_EQ(describeRepeatReminder(s, rule("R1;f=D;t=08:00")),
                  QString::fromUtf16(c.reminder));
        EXPECT_EQ(
            describeRepeatRule(s, rule("R1;f=W;d=MO"), kWednesday),
            s.repeatOnDays(s.repeatEveryWeeks(1), weekdayShortLabel(Weekday::mo, preference)));
    }
}

TEST_F(RepeatRuleDescriber, UpcomingOccurrencesStartTodayWhenItOccurs) {
    const test::ScopedFakeClock clock(DateTime(2024, 3, 6, 15, 30));  // a Wednesday afternoon
    const DateTime start = DateTime::utc(2024, 3, 1);
    const auto onWednesdays = upcomingOccurrences(rule("R1;f=W;d=WE,FR"), start, std::nullopt);
    const auto onMondays = upcomingOccurrences(rule("R1;f=W;d=MO"), start, std::nullopt);
    const auto ending = upcomingOccurrences(rule("R1;f=D"), start, DateTime::utc(2024, 3, 6));
    const auto never = upcomingOccurrences(rule("every full moon"), start, std::nullopt);
    EXPECT_EQ(onWednesdays,
              (QList<DateTime>{DateTime::utc(2024, 3, 6), DateTime::utc(2024, 3, 8)}));
    EXPECT_EQ(onMondays, (QList<DateTime>{DateTime::utc(2024, 3, 11), DateTime::utc(2024, 3, 18)}));
    EXPECT_EQ(ending, (QList<DateTime>{DateTime::utc(2024, 3, 6)}));
    EXPECT_TRUE(never.isEmpty());
}

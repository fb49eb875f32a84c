/*
 * Puts a repeat rule, its reminder and its next days into a form that can be shown. The phrases
 * come from the passed S, while dates, times and weekday names come from ICU through
 * formatWithSkeleton(). Two locales travel together: language for weekday and month names inside a
 * phrase, displayDate for the until date and the reminder time. describeRepeatRule() starts from
 * the interval phrase and adds what narrows the rule.
 */
#include "helpers/repeat_rule_describer.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QStringList>
#include <algorithm>
#include <memory>

#include "base/clock.h"
#include "helpers/locale_formats.h"

namespace brevola {

namespace {

// Both sides hold UTF-16, so the units are copied as they are. The length is passed because ICU's
// buffer need not end in a zero.
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()),
                              int32_t(text.size()));
}

QString baseText(const S& s, const RepeatRule& rule) {
    switch (rule.frequency()) {
        case RepeatFrequency::daily:
            return s.repeatEveryDays(rule.interval());
        case RepeatFrequency::weekly:
            return s.repeatEveryWeeks(rule.interval());
        case RepeatFrequency::monthly:
            return s.repeatEveryMonths(rule.interval());
        case RepeatFrequency::yearly:
            return s.repeatEveryYears(rule.interval());
    }
    // Reached only when frequency() holds none of the named values.
    return s.repeatEveryDays(rule.interval());
}

}  // namespace

RepeatTextLocales RepeatTextLocales::current() {
    // The stored preference, not the catalogue's locale name: a stored "en_US" loads the
    // catalogue as "en" but keeps its month-first dates.
    return {languagePreference(), displayDateLocale()};
}

QString formatWithSkeleton(const DateTime& value, const QString& skeleton, const QString& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name = locale.toLatin1();
    const icu::Locale icuLocale(name.constData());
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_FAILURE(status))
        return {};
    // The skeleton only names the fields; the generator picks their order and separators for the
    // locale. For 5 March 2024, "yMd" gives 05/03/2024 in en_GB and 3/5/2024 in en_US.
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    icu::SimpleDateFormat format(pattern, icuLocale, status);
    // ICU calls do nothing once status holds an error, so this check covers the pattern and the
    // format together.
    if (U_FAILURE(status))
        return {};
    // The value's own fields are shown, so the formatting happens in UTC.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
    icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(u"UTC"), status);
    // A new calendar holds the current moment. Clearing it drops the seconds and milliseconds,
    // which set() below does not touch.
    calendar.clear();
    // ICU counts months from 0, so March is passed as 2.
    calendar.set(value.year(), value.month() - 1, value.day(), value.hour(), value.minute());
    const UDate date = calendar.getTime(status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString out;
    format.format(date, out);
    return fromIcu(out);
}

QString weekdayShortLabel(Weekday weekday, const QString& locale) {
    // 2 January 2023 is a Monday. The sum relies on Weekday counting from Monday as 0: the value 2
    // gives Wednesday, 4 January.
    const DateTime monday = DateTime::utc(2023, 1, 2);
    return formatWithSkeleton(monday.addDays(static_cast<int>(weekday)), QStringLiteral("E"),
                              locale);
}

QString describeRepeatRule(const S& s, const RepeatRule& rule, const DateTime& start,
                           const RepeatDescriptionOptions& options) {
    if (rule.isRaw())
        return s.repeat();
    const QString base = baseText(s, rule);
    QString text = base;
    switch (rule.frequency()) {
        case RepeatFrequency::daily:
            break;
        case RepeatFrequency::weekly: {
            if (rule.isFlexible()) {
                const QString times = s.repeatTimesPerWeek(*rule.timesPerPeriod());
                // At interval 1 the "times per week" phrase says it all; from 2 on the interval
                // phrase has to be joined to it.
                text = rule.interval() >= 2 ? s.repeatFlexibleSummary(times, base) : times;
                break;
            }
            // A copy, because a rule without weekdays falls back to the weekday of the start.
            std::set<Weekday> days = rule.weekdays();
            if (days.empty())
                days.insert(weekdayOf(start));
            // All seven days in each week are the same as daily. At interval 2 the list stays,
            // since whole weeks are left out.
            if (rule.interval() == 1 && days.size() == 7) {
                text = s.repeatEveryDays(1);
                break;
            }
            QStringList labels;
            // The set hands out the days in Weekday order, so the labels do not depend on the
            // order in which they were chosen.
            for (Weekday day : days) labels << weekdayShortLabel(day, options.locales.language);
            text = s.repeatOnDays(base, labels.join(u", "));
            break;
        }
        case RepeatFrequency::monthly:
            if (rule.isFlexible()) {
                const QString times = s.repeatTimesPerMonth(*rule.timesPerPeriod());
                text = rule.interval() >= 2 ? s.repeatFlexibleSummary(times, base) : times;
            } else if (rule.lastDayOfMonth()) {
                text = s.repeatOnLastDay(base);
            } else {
                // A rule without its own day of the month repeats on the start's day.
                text = s.repeatOnDayOfMonth(base, rule.monthDay().value_or(start.day()));
            }
            break;
        case RepeatFrequency::yearly: {
            const int month = rule.month().value_or(start.month());
            // 2024 is a leap year, so 29 February can be shown. The clamp below holds the day
            // within the month: 31 in April becomes 30.
            const int length = RepeatRule::daysInMonth(2024, month);
            const int day = rule.lastDayOfMonth()
                                ? length
                                : std::clamp(rule.monthDay().value_or(start.day()), 1, length);
            text = s.repeatOnDate(
                base, formatWithSkeleton(DateTime::utc(2024, month, day), QStringLiteral("MMMMd"),
                                         options.locales.language));
            break;
        }
    }
    // The date follows displayDate, so a stored "en" shows it day first, as en_GB does.
    if (options.withUntil && options.until) {
        text += u", " + s.repeatUntilDate(formatWithSkeleton(*options.until, QStringLiteral("yMd"),
                                                             options.locales.displayDate));
    }
    return text;
}

std::optional<QString> describeRepeatReminder(const S& s, const RepeatRule& rule,
                                              const RepeatTextLocales& locales) {
    if (!rule.reminder())
        return std::nullopt;
    const ReminderSpec& reminder = *rule.reminder();
    // The date is arbitrary, since "jm" shows only the time, in the locale's 12-hour or 24-hour
    // form.
    const QString time =
        formatWithSkeleton(DateTime::utc(2024, 1, 1, reminder.hour, reminder.minute),
                           QStringLiteral("jm"), locales.displayDate);
    // A lead of 0 means the day itself and takes the phrase without a day count.
    if (reminder.leadDays == 0)
        return s.repeatReminderAt(time);
    return s.repeatReminderBefore(s.repeatDaysBefore(reminder.leadDays), time);
}

QString repeatUnitCount(const S& s, const RepeatRule& rule, int count, bool inDays) {
    if (inDays)
        return s.dayCount(count);
    // Any frequency other than monthly is counted in weeks here, so daily and yearly rules depend
    // on the caller setting inDays.
    return rule.frequency() == RepeatFrequency::monthly ? s.monthCount(count) : s.weekCount(count);
}

QList<DateTime> upcomingOccurrences(const RepeatRule& rule, const DateTime& start,
                                    const std::optional<DateTime>& until) {
    QList<DateTime> out;
    const DateTime today = RepeatRule::dayOf(Clock::current().now());
    // Today has to be tested separately, because nextOccurrence() searches after the day it is
    // given. That also lets the loop below move forward from each day found.
    std::optional<DateTime> next = rule.occursOn(today, start, until)
                                       ? std::optional<DateTime>(today)
                                       : rule.nextOccurrence(today, start, until);
    // Gives at most two days, and fewer or none when the rule has no further occurrence.
    while (next && out.size() < 2) {
        out << *next;
        next = rule.nextOccurrence(*next, start, until);
    }
    return out;
}

}  // namespace brevola

#pragma once
// The short texts of a repeat rule: its schedule, its reminder, the unit of its streak and
// its next dates. Every text comes from the catalogue S.
#include <QList>
#include <QString>
#include <optional>

#include "base/date_time.h"
#include "generated/l10n.h"
#include "models/repeat_rule.h"

namespace brevola {

// Locales of the texts: weekday labels and the yearly date follow the stored language;
// the until date and the reminder time use the display date locale (English as "en_GB").
// current() reads both from the language preference.
struct RepeatTextLocales {
    QString language;
    QString displayDate;

    static RepeatTextLocales current();
};

struct RepeatDescriptionOptions {
    std::optional<DateTime> until;
    bool withUntil = true;
    RepeatTextLocales locales = RepeatTextLocales::current();
};

// `start` is the task's first day: it fills in what the rule leaves open.
QString describeRepeatRule(const S& s, const RepeatRule& rule, const DateTime& start,
                           const RepeatDescriptionOptions& options = {});
// None without a reminder.
std::optional<QString> describeRepeatReminder(
    const S& s, const RepeatRule& rule,
    const RepeatTextLocales& locales = RepeatTextLocales::current());
QString repeatUnitCount(const S& s, const RepeatRule& rule, int count, bool inDays);
// Today (by the clock) when it occurs, else the next occurrence, then the one after: at
// most two days.
QList<DateTime> upcomingOccurrences(const RepeatRule& rule, const DateTime& start,
                                    const std::optional<DateTime>& until);
QString weekdayShortLabel(Weekday weekday, const QString& locale);

// A date or time formatted with an ICU skeleton ("MMMMd", "yMd", "jm", "E") in a locale,
// from the value's own calendar fields.
QString formatWithSkeleton(const DateTime& value, const QString& skeleton, const QString& locale);

}  // namespace brevola

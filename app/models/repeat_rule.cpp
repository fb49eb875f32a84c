/*
 * Works out on which days a repeating entry falls, given a rule and a start day, and converts
 * rules to and from text. Dates are reduced to whole day numbers, so times of day play no part in
 * the arithmetic. Text that cannot be parsed is kept as a raw rule, which has no occurrences.
 * nextOccurrence and OccurrenceSequence both search through firstOnOrAfter, while occursOnDay
 * tests a single day; the two must agree on periods and target days.
 */
#include "models/repeat_rule.h"

#include "base/civil_date.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace brevola {

namespace {

using civil::floorDiv;
using civil::floorMod;

// The LL suffix makes the product 64 bits wide; 86,400,000,000 does not fit in 32.
constexpr std::int64_t usPerDay = 86400LL * 1000000;
// DateTime holds +-100,000,000 days; occurrences beyond that do not exist.
constexpr std::int64_t lastDay = 100000000 - 1;
constexpr std::int64_t firstDay = -100000000 + 1;

// Takes the year, month and day the value itself shows and ignores the time, so 00:10 and 23:50 of
// one date give the same number.
std::int64_t dayNumber(const DateTime& date) {
    return civil::daysFromCivil(date.year(), date.month(), date.day());
}

DateTime dayFromNumber(std::int64_t day) {
    // Callers keep day within the limits above: 100,000,000 days are 8.64e18 microseconds, just
    // under the 64-bit maximum of about 9.22e18.
    return DateTime::fromMicrosecondsSinceEpoch(day * usPerDay, true);
}

// ISO weekdays run from 1 for Monday to 7 for Sunday, so a Wednesday (3) goes back two days and a
// Monday stays.
std::int64_t mondayOf(std::int64_t day) {
    return day - (civil::isoWeekday(day) - 1);
}

// Numbers months in one unbroken run, so distances across a year's end are plain subtraction.
// March 2024 is 2024 * 12 + 2 = 24290.
std::int64_t monthIndex(const civil::Date& d) {
    return d.year * 12 + d.month - 1;
}

// The inverse of monthIndex. Floor division keeps negative indexes right: -1 gives year -1 and
// month 12, where truncation would give year 0.
std::int64_t firstDayOfMonthIndex(std::int64_t index) {
    return civil::daysFromCivil(floorDiv(index, 12), int(floorMod(index, 12)) + 1, 1);
}

// Years that fit the day range, with a margin; keeps the arithmetic below in range.
bool yearInRange(std::int64_t year) {
    // 270,000 years are about 98.6 million days, inside the limit of 100 million.
    return year > -270000 && year < 270000;
}

// A decimal integer with an optional sign; none for anything else or beyond int.
std::optional<int> toInt(const QString& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return int(value);
}

// Indexed by the Weekday value, Monday 0 to Sunday 6; weekdayNames must keep the same order.
const char* const weekdayCodes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
// Read in lower case: upper-casing would let a non-ASCII letter such as U+017F pass as "S".
const char* const weekdayNames[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};

}  // namespace

QString weekdayCode(Weekday day) {
    return QLatin1String(weekdayCodes[static_cast<int>(day)]);
}

Weekday weekdayOf(const DateTime& date) {
    return static_cast<Weekday>(civil::isoWeekday(dayNumber(date)) - 1);
}

// Both ends belong to the range. The date is first cut to its day, so a late hour on the last day
// still counts.
bool DayRange::contains(const DateTime& date) const {
    const DateTime day = RepeatRule::dayOf(date);
    return !(day < start) && !(day > end);
}

QString DayRange::toString() const {
    return QStringLiteral("DayRange(") + RepeatRule::isoDay(start) + QStringLiteral("..") +
           RepeatRule::isoDay(end) + QLatin1Char(')');
}

// ---- record and text form ----

RepeatRule::RepeatRule(Fields f)
    : _frequency(f.frequency),
      _interval(f.interval),
      _weekdays(std::move(f.weekdays)),
      _monthDay(f.monthDay),
      _lastDayOfMonth(f.lastDayOfMonth),
      _month(f.month),
      _timesPerPeriod(f.timesPerPeriod),
      _reminder(f.reminder) {
    // The checks come before normalise, so an out-of-range value is refused even where the
    // frequency would have dropped it: month 13 on a daily rule throws.
    if (_interval < 1) {
        throw std::invalid_argument("RepeatRule: interval must be at least 1");
    }
    if (_monthDay && (*_monthDay < 1 || *_monthDay > 31)) {
        throw std::invalid_argument("RepeatRule: day of month must be 1..31");
    }
    if (_month && (*_month < 1 || *_month > 12)) {
        throw std::invalid_argument("RepeatRule: month must be 1..12");
    }
    if (_timesPerPeriod && *_timesPerPeriod < 1) {
        throw std::invalid_argument("RepeatRule: times per period must be at least 1");
    }
    if (_reminder && (_reminder->hour < 0 || _reminder->hour > 23 || _reminder->minute < 0 ||
                      _reminder->minute > 59 || _reminder->leadDays < 0)) {
        throw std::invalid_argument("RepeatRule: reminder out of range");
    }
    normalise();
}

// Keeps unreadable text, apart from outer blanks, so that serialize can give it back unchanged.
// The other fields hold defaults that say nothing about the text.
RepeatRule RepeatRule::fromRaw(const QString& text) {
    RepeatRule rule;
    rule._raw = text.trimmed();
    return rule;
}

// Clears the fields the frequency does not use, so a stray value, such as weekdays on a monthly
// rule, affects neither the calendar nor the text form.
void RepeatRule::normalise() {
    const bool weekly = _frequency == RepeatFrequency::weekly;
    const bool monthly = _frequency == RepeatFrequency::monthly;
    const bool yearly = _frequency == RepeatFrequency::yearly;
    if (!weekly) {
        _weekdays.clear();
    }
    if (!(monthly || yearly)) {
        _lastDayOfMonth = false;
    }
    // The last day of the month wins over a day number when both are given.
    if (!(monthly || yearly) || _lastDayOfMonth) {
        _monthDay.reset();
    }
    if (!yearly) {
        _month.reset();
    }
    // A count per period survives only where no particular day is named: weekly with n=3 keeps the
    // 3, but adding d=MO removes it. Yearly and daily rules have no such shape.
    const bool flexibleShape =
        (weekly && _weekdays.empty()) || (monthly && !_monthDay && !_lastDayOfMonth);
    if (!flexibleShape) {
        _timesPerPeriod.reset();
    }
}

bool RepeatRule::isRepeating(const QString& pattern) {
    return !pattern.isNull() && !pattern.trimmed().isEmpty();
}

// Blank text gives none; any other text gives a rule, if need be a raw one.
std::optional<RepeatRule> RepeatRule::parse(const QString& pattern) {
    if (!isRepeating(pattern)) {
        return std::nullopt;
    }
    const QString text = pattern.trimmed();
    // The prefix alone picks the reader, and its case matters. "R1;f=X" is not tried as the older
    // form but becomes a raw rule.
    std::optional<RepeatRule> rule =
        text.startsWith(QLatin1String("R1;")) ? parseVersion1(text) : parseOlderForm(text);
    return rule ? rule : fromRaw(text);
}

// Any malformed value rejects the whole text, while unknown names are ignored.
// "R1;f=W;i=2;d=MO,WE" reads as every second week on Monday and Wednesday.
std::optional<RepeatRule> RepeatRule::parseVersion1(const QString& text) {
    QHash<QString, QString> parts;
    for (const QString& piece : text.mid(3).split(QLatin1Char(';'))) {
        const QString part = piece.trimmed();
        if (part.isEmpty()) {
            continue;
        }
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // Catches both a piece without "=" (-1) and one with nothing before it (0).
        if (eq <= 0) {
            return std::nullopt;
        }
        // Names are put in lower case, so "F=w" works too. If a name appears twice, the later
        // value replaces the earlier one.
        parts.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }

    RepeatRule rule;
    const QString f = parts.value(QStringLiteral("f")).toUpper();
    if (f == QLatin1String("D")) {
        rule._frequency = RepeatFrequency::daily;
    } else if (f == QLatin1String("W")) {
        rule._frequency = RepeatFrequency::weekly;
    } else if (f == QLatin1String("M")) {
        rule._frequency = RepeatFrequency::monthly;
    } else if (f == QLatin1String("Y")) {
        rule._frequency = RepeatFrequency::yearly;
    } else {
        return std::nullopt;
    }
    if (parts.contains(QStringLiteral("i"))) {
        const auto i = toInt(parts.value(QStringLiteral("i")));
        if (!i || *i < 1) {
            return std::nullopt;
        }
        rule._interval = *i;
    }
    // An empty "d=" counts as absent, unlike an empty "i=" or "n=", which is rejected. An empty
    // item inside the list, as in "MO,,WE", is rejected as well.
    if (const QString d = parts.value(QStringLiteral("d")); !d.isEmpty()) {
        for (const QString& item : d.split(QLatin1Char(','))) {
            const QString name = item.trimmed().toLower();
            const auto* found =
                std::find_if(std::begin(weekdayNames), std::end(weekdayNames),
                             [&](const char* n) { return name == QLatin1String(n); });
            if (found == std::end(weekdayNames)) {
                return std::nullopt;
            }
            rule._weekdays.insert(static_cast<Weekday>(found - std::begin(weekdayNames)));
        }
    }
    if (parts.contains(QStringLiteral("md"))) {
        const QString md = parts.value(QStringLiteral("md"));
        if (md.toUpper() == QLatin1String("L")) {
            rule._lastDayOfMonth = true;
        } else {
            const auto day = toInt(md);
            // 31 is accepted whatever the month; targetDay shortens it later for each month.
            if (!day || *day < 1 || *day > 31) {
                return std::nullopt;
            }
            rule._monthDay = *day;
        }
    }
    if (parts.contains(QStringLiteral("mo"))) {
        const auto month = toInt(parts.value(QStringLiteral("mo")));
        if (!month || *month < 1 || *month > 12) {
            return std::nullopt;
        }
        rule._month = *month;
    }
    if (parts.contains(QStringLiteral("n"))) {
        const auto n = toInt(parts.value(QStringLiteral("n")));
        if (!n || *n < 1) {
            return std::nullopt;
        }
        rule._timesPerPeriod = *n;
    }
    if (parts.contains(QStringLiteral("t"))) {
        const QString t = parts.value(QStringLiteral("t"));
        const qsizetype colon = t.indexOf(QLatin1Char(':'));
        auto allDigits = [](QStringView s) {
            return std::all_of(s.begin(), s.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            });
        };
        // Needs one or two digits, a colon and exactly two digits: "8:05" passes, "08:5" does not.
        // The digit test matters because toInt accepts a sign, so "+8:05" would otherwise read as
        // eight o'clock.
        if (colon < 1 || colon > 2 || t.size() != colon + 3 ||
            !allDigits(QStringView(t).left(colon)) || !allDigits(QStringView(t).mid(colon + 1))) {
            return std::nullopt;
        }
        const int hour = t.left(colon).toInt();
        const int minute = t.mid(colon + 1).toInt();
        if (hour > 23 || minute > 59) {
            return std::nullopt;
        }
        int lead = 0;
        // Looked at only together with a time; a "lead" without "t" is ignored.
        if (parts.contains(QStringLiteral("lead"))) {
            const auto l = toInt(parts.value(QStringLiteral("lead")));
            if (!l || *l < 0) {
                return std::nullopt;
            }
            lead = *l;
        }
        rule._reminder = ReminderSpec{hour, minute, lead};
    }
    // Comes last because it weighs the fields against one another, whatever order the text gave
    // them in.
    rule.normalise();
    return rule;
}

// Reads plain words in any case: weekday names make a weekly rule, and otherwise the whole text
// must be one of three frequency words.
std::optional<RepeatRule> RepeatRule::parseOlderForm(const QString& text) {
    static const char* const names[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                        "FRIDAY", "SATURDAY", "SUNDAY"};
    const QString upper = text.toUpper();
    RepeatRule rule;
    for (int i = 0; i < 7; ++i) {
        // Searches anywhere in the text, so the separators do not matter: "Monday, Friday" and
        // "monday;friday" give the same two days.
        if (upper.contains(QLatin1String(names[i]))) {
            rule._weekdays.insert(static_cast<Weekday>(i));
        }
    }
    if (!rule._weekdays.empty()) {
        rule._frequency = RepeatFrequency::weekly;
        return rule;
    }
    if (upper == QLatin1String("DAILY")) {
        rule._frequency = RepeatFrequency::daily;
    } else if (upper == QLatin1String("WEEKLY")) {
        rule._frequency = RepeatFrequency::weekly;
    } else if (upper == QLatin1String("MONTHLY")) {
        rule._frequency = RepeatFrequency::monthly;
    } else {
        return std::nullopt;
    }
    return rule;
}

// A weekly rule that names all seven days counts the same as a daily one, provided the interval is
// 1.
bool RepeatRule::isEveryday() const {
    if (_raw || _interval != 1 || isFlexible()) {
        return false;
    }
    return _frequency == RepeatFrequency::daily ||
           (_frequency == RepeatFrequency::weekly && _weekdays.size() == 7);
}

// Writes the form that parseVersion1 reads, leaving out an interval of 1 and a lead of 0. Every
// second week on Monday and Friday, with a reminder at 08:05 the day before, becomes
// "R1;f=W;i=2;d=MO,FR;t=08:05;lead=1".
QString RepeatRule::serialize() const {
    if (_raw) {
        return *_raw;
    }
    // Indexed by the frequency's value, as is spans in nextOccurrence, so both depend on the order
    // of that enum.
    static const char* const codes[] = {"D", "W", "M", "Y"};
    QString out = QStringLiteral("R1;f=") + QLatin1String(codes[static_cast<int>(_frequency)]);
    if (_interval > 1) {
        out += QStringLiteral(";i=") + QString::number(_interval);
    }
    if (_frequency == RepeatFrequency::weekly && !_weekdays.empty()) {
        QStringList days;
        for (Weekday day : _weekdays) {  // std::set keeps Monday first
            days.append(weekdayCode(day));
        }
        out += QStringLiteral(";d=") + days.join(QLatin1Char(','));
    }
    if (_month) {
        out += QStringLiteral(";mo=") + QString::number(*_month);
    }
    if (_lastDayOfMonth) {
        out += QStringLiteral(";md=L");
    } else if (_monthDay) {
        out += QStringLiteral(";md=") + QString::number(*_monthDay);
    }
    if (_timesPerPeriod &&
        (_frequency == RepeatFrequency::weekly || _frequency == RepeatFrequency::monthly)) {
        out += QStringLiteral(";n=") + QString::number(*_timesPerPeriod);
    }
    if (_reminder) {
        out += QStringLiteral(";t=") + _reminder->timeLabel();
        if (_reminder->leadDays > 0) {
            out += QStringLiteral(";lead=") + QString::number(_reminder->leadDays);
        }
    }
    return out;
}

QString RepeatRule::toString() const {
    return QStringLiteral("RepeatRule(") + serialize() + QLatin1Char(')');
}

// The copy keeps the schedule but loses the reminder and any raw text.
RepeatRule RepeatRule::copyWith() const {
    RepeatRule copy = *this;
    copy._reminder.reset();
    copy._raw.reset();
    return copy;
}

size_t qHash(const RepeatRule& rule, size_t seed) {
    // Built on the text form, so rules that serialize alike get the same hash.
    return qHash(rule.serialize(), seed);
}

// ---- calendar ----

DateTime RepeatRule::dayOf(const DateTime& date) {
    // Carries the calendar day over to UTC midnight without converting the instant, so days
    // compare by date alone whatever the time or zone they came from.
    return DateTime::utc(date.year(), date.month(), date.day());
}

QString RepeatRule::isoDay(const DateTime& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

int RepeatRule::daysInMonth(int year, int month) {
    // Months outside 1..12 carry into the neighbouring years (month 13 is next January).
    const std::int64_t index = std::int64_t(year) * 12 + month - 1;
    // Floor division also handles months below 1: month 0 is December of the year before.
    return civil::daysInMonth(floorDiv(index, 12), int(floorMod(index, 12)) + 1);
}

int RepeatRule::targetDay(std::int64_t year, int month, std::int64_t start) const {
    const int length = civil::daysInMonth(year, month);
    if (_lastDayOfMonth) {
        return length;
    }
    // The wanted day comes from the rule or the start, not from the previous occurrence, so short
    // months do not wear it down: a start on the 31st gives 30 April and then 31 May. A yearly
    // rule from 29 February falls on the 28th in common years.
    const int wanted = _monthDay ? *_monthDay : civil::civilFromDays(start).day;
    return std::min(length, wanted);
}

bool RepeatRule::occursOnDay(std::int64_t day, std::int64_t start) const {
    if (_raw || day < start) {
        return false;
    }
    switch (_frequency) {
        case RepeatFrequency::daily:
            return floorMod(day - start, _interval) == 0;
        case RepeatFrequency::weekly: {
            // Weeks are counted from Monday to Monday, so the whole week holding the start is week
            // 0, and the division by 7 is exact. With interval 2 and a start on Wednesday, the
            // next active week begins on the Monday twelve days later.
            const std::int64_t weeks = (mondayOf(day) - mondayOf(start)) / 7;
            if (floorMod(weeks, _interval) != 0) {
                return false;
            }
            // A flexible rule names no day, so each day of an active week qualifies.
            if (isFlexible()) {
                return true;
            }
            const int weekday = civil::isoWeekday(day);
            // Without named weekdays the rule repeats on the weekday of its start.
            return _weekdays.empty() ? weekday == civil::isoWeekday(start)
                                     : _weekdays.count(static_cast<Weekday>(weekday - 1)) > 0;
        }
        case RepeatFrequency::monthly: {
            const civil::Date d = civil::civilFromDays(day);
            const civil::Date s = civil::civilFromDays(start);
            if (floorMod(monthIndex(d) - monthIndex(s), _interval) != 0) {
                return false;
            }
            return isFlexible() || d.day == targetDay(d.year, d.month, start);
        }
        case RepeatFrequency::yearly: {
            const civil::Date d = civil::civilFromDays(day);
            const civil::Date s = civil::civilFromDays(start);
            if (floorMod(d.year - s.year, _interval) != 0) {
                return false;
            }
            // The rule's own month takes precedence over the start's. If it falls earlier in the
            // year than the start, the first occurrence is in a later year.
            const int month = _month ? *_month : s.month;
            return d.month == month && d.day == targetDay(d.year, month, start);
        }
    }
    return false;
}

// The first day on or after `day` (itself on or after start) on which the rule occurs,
// ignoring `until`. Each case moves to the right period directly instead of walking days.
std::optional<std::int64_t> RepeatRule::firstOnOrAfter(std::int64_t day, std::int64_t start) const {
    if (_raw) {
        return std::nullopt;
    }
    // From here on no distance from the start is negative, which lets the cases below use plain /
    // and %.
    day = std::max(day, start);
    std::optional<std::int64_t> found;
    switch (_frequency) {
        case RepeatFrequency::daily: {
            // Rounds the number of steps up. With start 10, interval 3 and day 14, (4 + 2) / 3 = 2
            // steps lead to 16; a day that is itself an occurrence stays.
            const std::int64_t steps = (day - start + _interval - 1) / _interval;
            found = start + steps * _interval;
            break;
        }
        case RepeatFrequency::weekly: {
            const std::int64_t m0 = mondayOf(start);
            const int startWeekday = civil::isoWeekday(start);
            // First matching day of the week beginning `monday`, on or after `from`.
            auto inWeek = [&](std::int64_t monday,
                              std::int64_t from) -> std::optional<std::int64_t> {
                // Starting from the later of the two days skips the part of the week already past.
                for (std::int64_t d = std::max(monday, from); d < monday + 7; ++d) {
                    const int weekday = civil::isoWeekday(d);
                    if (isFlexible() ||
                        (_weekdays.empty()
                             ? weekday == startWeekday
                             : _weekdays.count(static_cast<Weekday>(weekday - 1)) > 0)) {
                        return d;
                    }
                }
                return std::nullopt;
            };
            const std::int64_t weeks = (mondayOf(day) - m0) / 7;
            if (weeks % _interval == 0) {
                found = inWeek(mondayOf(day), day);
            }
            // Reached when this week is inactive or its matching days are over.
            if (!found) {
                // The next multiple of the interval above weeks: with interval 2, both 2 and 3
                // lead to week 4.
                const std::int64_t nextBlock = (weeks / _interval + 1) * std::int64_t(_interval);
                // Checked before the search, so a huge interval ends here and not in weekday
                // arithmetic far outside the range.
                if (nextBlock * 7 > lastDay - m0) {
                    return std::nullopt;
                }
                found = inWeek(m0 + nextBlock * 7, day);
            }
            break;
        }
        case RepeatFrequency::monthly: {
            const civil::Date d = civil::civilFromDays(day);
            const std::int64_t s = monthIndex(civil::civilFromDays(start));
            const std::int64_t offset = monthIndex(d) - s;
            // The current month serves if it is active and its target day has not passed. A start
            // on 31 January and a search from 10 February 2025 give the 28th.
            if (offset % _interval == 0) {
                if (isFlexible()) {
                    found = day;
                } else if (const int t = targetDay(d.year, d.month, start); d.day <= t) {
                    found = day + (t - d.day);
                }
            }
            if (!found) {
                // Moves to the next active month: with a start in January, interval 2 and a search
                // from February, that is March.
                const std::int64_t next = s + (offset / _interval + 1) * std::int64_t(_interval);
                if (!yearInRange(floorDiv(next, 12))) {
                    return std::nullopt;
                }
                const std::int64_t first = firstDayOfMonthIndex(next);
                // first is already day 1, hence the - 1 before adding the target day.
                found = isFlexible()
                            ? first
                            : first - 1 +
                                  targetDay(floorDiv(next, 12), int(floorMod(next, 12)) + 1, start);
            }
            break;
        }
        case RepeatFrequency::yearly: {
            const civil::Date d = civil::civilFromDays(day);
            const civil::Date s = civil::civilFromDays(start);
            const int month = _month ? *_month : s.month;
            auto dateIn = [&](std::int64_t year) {
                return civil::daysFromCivil(year, month, targetDay(year, month, start));
            };
            const std::int64_t offset = d.year - s.year;
            // This year serves only if its date is not yet past. From a start on 29 February 2024,
            // a search from 1 March 2024 moves on to 28 February 2025.
            if (offset % _interval == 0 && dateIn(d.year) >= day) {
                found = dateIn(d.year);
            } else {
                const std::int64_t year =
                    s.year + (offset / _interval + 1) * std::int64_t(_interval);
                if (!yearInRange(year)) {
                    return std::nullopt;
                }
                found = dateIn(year);
            }
            break;
        }
    }
    // A shared last check for all frequencies, since the daily case has no range test of its own.
    if (!found || *found > lastDay) {
        return std::nullopt;
    }
    return found;
}

bool RepeatRule::occursOn(const DateTime& day, const DateTime& start,
                          const std::optional<DateTime>& until) const {
    if (_raw) {
        return false;
    }
    const std::int64_t d = dayNumber(day);
    // until is inclusive and compared by day, so its time does not matter.
    if (until && d > dayNumber(*until)) {
        return false;
    }
    return occursOnDay(d, dayNumber(start));
}

std::optional<DateTime> RepeatRule::nextOccurrence(const DateTime& after, const DateTime& start,
                                                   const std::optional<DateTime>& until) const {
    if (_raw) {
        return std::nullopt;
    }
    const std::int64_t s = dayNumber(start);
    // The result lies strictly after the day of `after`, but may be the start day itself when
    // `after` is earlier.
    const std::int64_t candidate = std::max(dayNumber(after) + 1, s);
    // The longest length in days of a day, week, month and year.
    static constexpr int spans[] = {1, 7, 31, 366};
    // The horizon of the search: no valid rule needs more, but it bounds a broken one.
    const std::int64_t horizon =
        candidate + (std::int64_t(_interval) + 1) * spans[static_cast<int>(_frequency)];
    const auto found = firstOnOrAfter(candidate, s);
    if (!found || *found > horizon || (until && *found > dayNumber(*until))) {
        return std::nullopt;
    }
    return dayFromNumber(*found);
}

OccurrenceSequence RepeatRule::occurrencesBetween(const DateTime& from, const DateTime& to,
                                                  const DateTime& start,
                                                  const std::optional<DateTime>& until) const {
    const std::int64_t s = dayNumber(start);
    // Both ends are inclusive and are narrowed to the start and to until. If that leaves the first
    // day beyond the last, the sequence is simply empty.
    const std::int64_t lo = std::max(dayNumber(from), s);
    std::int64_t hi = dayNumber(to);
    if (until) {
        hi = std::min(hi, dayNumber(*until));
    }
    return OccurrenceSequence(*this, lo, hi, s);
}

// Finds the block of interval weeks or months that holds the day, counted from the start's own
// week or month.
DayRange RepeatRule::periodOf(const DateTime& day, const DateTime& start) const {
    const std::int64_t d = dayNumber(day);
    const std::int64_t s = dayNumber(start);
    // A block of a huge interval reaches past the representable days; it ends there.
    auto range = [](std::int64_t first, std::int64_t last) {
        return DayRange{dayFromNumber(std::max(first, firstDay)),
                        dayFromNumber(std::min(last, lastDay))};
    };
    switch (_frequency) {
        case RepeatFrequency::weekly: {
            const std::int64_t m0 = mondayOf(s);
            // Floor division matters for days before the start: with interval 2, a day one week
            // earlier is in block -1, the fourteen days before m0, where truncation would pick
            // block 0.
            const std::int64_t k = floorDiv((mondayOf(d) - m0) / 7, _interval);
            const std::int64_t first = m0 + k * _interval * 7;
            return range(first, first + std::int64_t(_interval) * 7 - 1);
        }
        case RepeatFrequency::monthly: {
            const std::int64_t si = monthIndex(civil::civilFromDays(s));
            const std::int64_t k = floorDiv(monthIndex(civil::civilFromDays(d)) - si, _interval);
            const std::int64_t first = firstDayOfMonthIndex(si + k * _interval);
            // The block ends on the day before the next one begins, which spares any reckoning
            // with month lengths.
            const std::int64_t next = firstDayOfMonthIndex(si + (k + 1) * _interval);
            return range(first, next - 1);
        }
        case RepeatFrequency::daily:
        // For these frequencies the period is the given day alone.
        case RepeatFrequency::yearly:
            break;
    }
    return {dayFromNumber(d), dayFromNumber(d)};
}

// ---- occurrence sequence ----

std::optional<std::int64_t> OccurrenceSequence::firstFrom(std::int64_t day) const {
    // Stops before searching when the range is used up, which also covers a range that was empty
    // from the start.
    if (day > _to) {
        return std::nullopt;
    }
    const auto found = _rule.firstOnOrAfter(day, _start);
    if (!found || *found > _to) {
        return std::nullopt;
    }
    return found;
}

OccurrenceSequence::iterator OccurrenceSequence::begin() const {
    return iterator(this, firstFrom(_from));
}

// Needs an iterator that still has a day; one that has run out holds an empty optional.
DateTime OccurrenceSequence::iterator::operator*() const {
    return dayFromNumber(*_day);
}

OccurrenceSequence::iterator& OccurrenceSequence::iterator::operator++() {
    // Searches afresh from the following day, so each step jumps straight to the next occurrence.
    // The iterator works through a pointer to its sequence, which must therefore outlive it.
    _day = _sequence->firstFrom(*_day + 1);
    return *this;
}

// Works out the whole range at once, so the list grows with it: a daily rule over a common year
// gives 365 entries.
QList<DateTime> OccurrenceSequence::toList() const {
    QList<DateTime> days;
    for (const DateTime& day : *this) {
        days.append(day);
    }
    return days;
}

}  // namespace brevola

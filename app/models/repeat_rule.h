#pragma once

#include "base/date_time.h"
#include "models/reminder_spec.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <iterator>
#include <optional>
#include <set>

namespace brevola {

enum class RepeatFrequency { daily, weekly, monthly, yearly };

// Monday first, as weeks are counted.
enum class Weekday { mo, tu, we, th, fr, sa, su };

QString weekdayCode(Weekday day);         // "MO" .. "SU"
Weekday weekdayOf(const DateTime& date);  // from the date's own calendar fields
inline int isoWeekdayOf(Weekday day) {
    return static_cast<int>(day) + 1;
}

// Whole days, both ends inclusive, as UTC midnights.
struct DayRange {
    DateTime start;
    DateTime end;

    bool contains(const DateTime& date) const;
    QString toString() const;  // "DayRange(2024-03-04..2024-03-10)"
    friend bool operator==(const DayRange& a, const DayRange& b) {
        return a.start == b.start && a.end == b.end;
    }
};

class OccurrenceSequence;

// The repeat rule of a task and its text form "R1;f=W;i=2;d=MO,TH;t=07:30;lead=1".
//
// Calendar operations work on days: every date given is first turned into the UTC midnight
// of its own year, month and day (dayOf), so that daylight saving cannot move a step. The
// window of a rule is passed in: `start` (first day) and optional `until` (last day), both
// inclusive. Searches jump by period rather than walking day by day, so a rule such as
// every 100000 years costs no more than a daily one.
class RepeatRule {
public:
    struct Fields {
        RepeatFrequency frequency = RepeatFrequency::daily;
        int interval = 1;
        std::set<Weekday> weekdays{};         // weekly only; empty: the start's weekday
        std::optional<int> monthDay{};        // monthly/yearly, 1..31; none: the start's day
        bool lastDayOfMonth = false;          // monthly/yearly
        std::optional<int> month{};           // yearly, 1..12; none: the start's month
        std::optional<int> timesPerPeriod{};  // flexible goal, weekly/monthly
        std::optional<ReminderSpec> reminder{};
    };

    // Normalised as a read text is (fields that do not fit the frequency are dropped).
    // Throws std::invalid_argument for values out of their ranges.
    explicit RepeatRule(Fields fields);
    // A text that does not read as a rule: never occurs, writes the text back unchanged.
    static RepeatRule fromRaw(const QString& text);

    static bool isRepeating(const QString& pattern);
    // Null for a blank or null text; an unreadable text gives a raw rule. Never throws.
    static std::optional<RepeatRule> parse(const QString& pattern);

    RepeatFrequency frequency() const { return _frequency; }
    int interval() const { return _interval; }
    const std::set<Weekday>& weekdays() const { return _weekdays; }
    std::optional<int> monthDay() const { return _monthDay; }
    bool lastDayOfMonth() const { return _lastDayOfMonth; }
    std::optional<int> month() const { return _month; }
    std::optional<int> timesPerPeriod() const { return _timesPerPeriod; }
    const std::optional<ReminderSpec>& reminder() const { return _reminder; }
    const std::optional<QString>& raw() const { return _raw; }

    bool isRaw() const { return _raw.has_value(); }
    // N times per week or month (the goal is counted by RepeatProgress).
    bool isFlexible() const { return _timesPerPeriod.has_value(); }
    bool isEveryday() const;

    QString serialize() const;
    QString toString() const;  // "RepeatRule(R1;f=D)"
    // The schedule alone: the same rule without reminder and raw text.
    RepeatRule copyWith() const;

    friend bool operator==(const RepeatRule& a, const RepeatRule& b) {
        return a.serialize() == b.serialize();
    }

    // Calendar.
    static DateTime dayOf(const DateTime& date);
    static QString isoDay(const DateTime& date);  // "2024-03-05"
    static int daysInMonth(int year, int month);

    bool occursOn(const DateTime& day, const DateTime& start,
                  const std::optional<DateTime>& until = std::nullopt) const;
    std::optional<DateTime> nextOccurrence(
        const DateTime& after, const DateTime& start,
        const std::optional<DateTime>& until = std::nullopt) const;
    // Lazily produced: nothing is computed until the sequence is read.
    OccurrenceSequence occurrencesBetween(
        const DateTime& from, const DateTime& to, const DateTime& start,
        const std::optional<DateTime>& until = std::nullopt) const;
    DayRange periodOf(const DateTime& day, const DateTime& start) const;

private:
    friend class OccurrenceSequence;
    RepeatRule() = default;
    static std::optional<RepeatRule> parseVersion1(const QString& text);
    static std::optional<RepeatRule> parseOlderForm(const QString& text);
    void normalise();

    // Day numbers (days since 1970-01-01).
    bool occursOnDay(std::int64_t day, std::int64_t start) const;
    std::optional<std::int64_t> firstOnOrAfter(std::int64_t day, std::int64_t start) const;
    int targetDay(std::int64_t year, int month, std::int64_t start) const;

    RepeatFrequency _frequency = RepeatFrequency::daily;
    int _interval = 1;
    std::set<Weekday> _weekdays;
    std::optional<int> _monthDay;
    bool _lastDayOfMonth = false;
    std::optional<int> _month;
    std::optional<int> _timesPerPeriod;
    std::optional<ReminderSpec> _reminder;
    std::optional<QString> _raw;
};

size_t qHash(const RepeatRule& rule, size_t seed = 0);

// The days on which a rule occurs between two days, read one by one.
class OccurrenceSequence {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = DateTime;
        using difference_type = std::ptrdiff_t;
        using pointer = const DateTime*;
        using reference = DateTime;

        iterator() = default;
        DateTime operator*() const;
        iterator& operator++();
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a._day == b._day; }

    private:
        friend class OccurrenceSequence;
        iterator(const OccurrenceSequence* sequence, std::optional<std::int64_t> day)
            : _sequence(sequence), _day(day) {}
        const OccurrenceSequence* _sequence = nullptr;
        std::optional<std::int64_t> _day;  // none at the end
    };

    iterator begin() const;
    iterator end() const { return iterator(this, std::nullopt); }
    QList<DateTime> toList() const;

private:
    friend class RepeatRule;
    OccurrenceSequence(RepeatRule rule, std::int64_t from, std::int64_t to, std::int64_t start)
        : _rule(std::move(rule)), _from(from), _to(to), _start(start) {}
    std::optional<std::int64_t> firstFrom(std::int64_t day) const;

    RepeatRule _rule;
    std::int64_t _from;
    std::int64_t _to;
    std::int64_t _start;
};

}  // namespace brevola

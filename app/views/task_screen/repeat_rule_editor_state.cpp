/*
 * Turns a stored rule into separate editable fields and turns the fields back into a rule. open()
 * fills the fields, taking defaults from the start day where the rule gives nothing, and rule()
 * reads only those that count for the current frequency, so the rest survive a switch to another
 * one. Presets are not stored as a choice: matchingPreset() builds each one from the start date
 * and compares its text form with that of the current rule. The custom flag, set by open() and
 * cleared by applyPreset(), decides whether a match is marked.
 */
#include "views/task_screen/repeat_rule_editor_state.h"

#include <algorithm>

namespace brevola {
namespace {

// A leap year is used because a yearly rule names no year: February gives 29, so a rule for 29
// February can be entered.
int yearDaysInLeapYear(int month) {
    return RepeatRule::daysInMonth(2024, month);
}

}  // namespace

RepeatRuleEditorState RepeatRuleEditorState::open(const std::optional<RepeatRule>& given,
                                                  DateTime from, std::optional<DateTime> until) {
    RepeatRuleEditorState s;
    s.from = from;
    s.until = until;
    const Weekday startDay = weekdayOf(from);
    // From here on raw text and no rule take the same path: weekly on the start's weekday, with
    // the day and month of the start ready for the other frequencies.
    const std::optional<RepeatRule> rule =
        given && !given->isRaw() ? given : std::optional<RepeatRule>();
    if (!rule) {
        s.weekdays = {startDay};
        s.monthDay = from.day();
        s.month = from.month();
        return s;
    }
    const RepeatRule& r = *rule;
    s.frequency = r.frequency();
    s.interval = r.interval();
    // A rule without weekdays still gets one ticked, so switching to weekly starts from a usable
    // choice.
    s.weekdays = r.weekdays().empty() ? std::set<Weekday>{startDay} : r.weekdays();
    const bool weekly = r.frequency() == RepeatFrequency::weekly;
    const bool monthly = r.frequency() == RepeatFrequency::monthly;
    // timesPerPeriod counts per week or per month depending on the frequency, so it goes only into
    // the matching field. A monthly rule with 10 sets timesPerMonth to 10 and leaves timesPerWeek
    // at 3.
    s.flexibleWeek = weekly && r.timesPerPeriod().has_value();
    s.timesPerWeek = weekly && r.timesPerPeriod() ? *r.timesPerPeriod() : 3;
    if (monthly) {
        // A count wins over the last day, and the last day over a fixed day.
        s.monthMode = r.timesPerPeriod()   ? MonthMode::flexible
                      : r.lastDayOfMonth() ? MonthMode::lastDay
                                           : MonthMode::day;
    }
    s.monthDay = r.monthDay().value_or(from.day());
    s.timesPerMonth = monthly && r.timesPerPeriod() ? *r.timesPerPeriod() : 4;
    s.month = r.month().value_or(from.month());
    s.yearLastDay = r.frequency() == RepeatFrequency::yearly && r.lastDayOfMonth();
    s.reminder = r.reminder();
    // Out-of-range stored values would make the rule unbuildable; the steppers' ranges hold.
    s.interval = std::clamp(s.interval, 1, kMaxInterval);
    s.timesPerWeek = std::clamp(s.timesPerWeek, 1, kMaxTimesPerWeek);
    s.timesPerMonth = std::clamp(s.timesPerMonth, 1, kMaxTimesPerMonth);
    s.monthDay = std::clamp(s.monthDay, 1, 31);
    // Has to come last: matchingPreset() builds a rule from all the fields, already clamped.
    s.custom = !s.matchingPreset().has_value();
    return s;
}

RepeatRule RepeatRuleEditorState::rule() const {
    RepeatRule::Fields f;
    f.frequency = frequency;
    f.interval = interval;
    f.reminder = reminder;
    switch (frequency) {
        case RepeatFrequency::daily:
            break;
        case RepeatFrequency::weekly:
            if (flexibleWeek)
                f.timesPerPeriod = timesPerWeek;
            else
                f.weekdays = weekdays;
            break;
        case RepeatFrequency::monthly:
            if (monthMode == MonthMode::day)
                f.monthDay = std::min(monthDay, 31);
            else if (monthMode == MonthMode::lastDay)
                f.lastDayOfMonth = true;
            else
                f.timesPerPeriod = timesPerMonth;
            break;
        case RepeatFrequency::yearly:
            f.month = month;
            // The day is cut to the month's length here as well, as it may come from a monthly
            // rule: 31 with April gives 30. The field itself keeps 31.
            if (yearLastDay)
                f.lastDayOfMonth = true;
            else
                f.monthDay = std::min(monthDay, yearDaysInLeapYear(month));
            break;
    }
    return RepeatRule(f);
}

const QStringList& RepeatRuleEditorState::presetKeys() {
    static const QStringList keys = {QStringLiteral("day"),      QStringLiteral("weekdays"),
                                     QStringLiteral("weekends"), QStringLiteral("week"),
                                     QStringLiteral("month"),    QStringLiteral("year")};
    return keys;
}

RepeatRule RepeatRuleEditorState::preset(const QString& key) const {
    using F = RepeatRule::Fields;
    if (key == QLatin1String("day"))
        return RepeatRule(F{.frequency = RepeatFrequency::daily});
    if (key == QLatin1String("weekdays"))
        return RepeatRule(
            F{.frequency = RepeatFrequency::weekly,
              .weekdays = {Weekday::mo, Weekday::tu, Weekday::we, Weekday::th, Weekday::fr}});
    if (key == QLatin1String("weekends"))
        return RepeatRule(
            F{.frequency = RepeatFrequency::weekly, .weekdays = {Weekday::sa, Weekday::su}});
    if (key == QLatin1String("month"))
        return RepeatRule(F{.frequency = RepeatFrequency::monthly, .monthDay = from.day()});
    if (key == QLatin1String("year"))
        return RepeatRule(
            F{.frequency = RepeatFrequency::yearly, .monthDay = from.day(), .month = from.month()});
    // "week" ends up here, and so does any key not handled above.
    return RepeatRule(F{.frequency = RepeatFrequency::weekly, .weekdays = {weekdayOf(from)}});
}

std::optional<QString> RepeatRuleEditorState::matchingPreset() const {
    const QString schedule = rule().copyWith().serialize();
    for (const QString& key : presetKeys()) {
        // "week", "month" and "year" depend on the start: a weekly rule on Wednesday equals "week"
        // only while the start is a Wednesday.
        if (preset(key).serialize() == schedule)
            return key;
    }
    return std::nullopt;
}

std::optional<QString> RepeatRuleEditorState::markedPreset() const {
    return custom ? std::nullopt : matchingPreset();
}

void RepeatRuleEditorState::applyPreset(const QString& key) {
    const RepeatRule p = preset(key);
    custom = false;
    frequency = p.frequency();
    // Only fields the preset speaks about are reset; the reminder, the end and the times per week
    // or month stay as they were.
    interval = 1;
    flexibleWeek = false;
    if (p.frequency() == RepeatFrequency::weekly) {
        weekdays = p.weekdays();
    } else if (p.frequency() == RepeatFrequency::monthly) {
        monthMode = MonthMode::day;
        monthDay = p.monthDay().value_or(from.day());
    } else if (p.frequency() == RepeatFrequency::yearly) {
        yearLastDay = false;
        month = p.month().value_or(from.month());
        monthDay = p.monthDay().value_or(from.day());
    }
}

void RepeatRuleEditorState::toggleWeekday(Weekday day) {
    // erase() returns how many entries it removed, so 0 means the day was not ticked and is added.
    if (!weekdays.erase(day))
        weekdays.insert(day);
}

int RepeatRuleEditorState::yearlyDaysIn(int value) {
    return yearDaysInLeapYear(value);
}

int RepeatRuleEditorState::monthDayMaximum() const {
    return frequency == RepeatFrequency::yearly ? yearDaysInLeapYear(month) : 31;
}

void RepeatRuleEditorState::setMonth(int value) {
    month = std::clamp(value, 1, 12);
    // The cut is lasting: 31 becomes 29 on choosing February and stays 29 when March is chosen
    // next.
    monthDay = std::min(monthDay, yearDaysInLeapYear(month));
}

void RepeatRuleEditorState::setStart(const DateTime& day) {
    from = day;
    // Whole days are compared, so an end on the start's own day is kept.
    if (until && RepeatRule::dayOf(*until) < RepeatRule::dayOf(from))
        until.reset();
}

DateTime RepeatRuleEditorState::untilPickerInitial() const {
    // Without an end the picker opens one year after the start, on a day that exists there: 29
    // February 2024 gives 28 February 2025.
    DateTime initial = until.value_or(
        DateTime(from.year() + 1, from.month(),
                 std::min(from.day(), DateTime::daysInMonth(from.year() + 1, from.month()))));
    // A stored end may lie before the start, which is the picker's first day.
    if (RepeatRule::dayOf(initial) < RepeatRule::dayOf(from))
        initial = from;
    return initial;
}

bool RepeatRuleEditorState::endBeforeStart() const {
    return until && RepeatRule::dayOf(*until) < RepeatRule::dayOf(from);
}

void RepeatRuleEditorState::setReminderTime(int hour, int minute) {
    const int lead = reminder ? reminder->leadDays : 0;
    reminder = ReminderSpec{.hour = hour, .minute = minute, .leadDays = lead};
}

void RepeatRuleEditorState::setLeadDays(int days) {
    // Without a reminder there is nothing to hold the lead days, so the call has no effect.
    if (reminder)
        reminder->leadDays = std::clamp(days, 0, kMaxLeadDays);
}

}  // namespace brevola

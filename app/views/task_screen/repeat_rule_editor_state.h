#pragma once
// What the repeat-rule dialog edits, without any widget: every field of a rule kept apart (so
// that switching the frequency back restores what was there), the presets, and the rule the
// fields describe. The dialog redraws itself from this value after every change.

#include "base/date_time.h"
#include "models/repeat_rule.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <set>

namespace brevola {

enum class MonthMode { day, lastDay, flexible };

struct RepeatRuleEditorState {
    RepeatFrequency frequency = RepeatFrequency::weekly;
    int interval = 1;            // 1..99
    std::set<Weekday> weekdays;  // may become empty
    bool flexibleWeek = false;
    int timesPerWeek = 3;  // 1..14
    MonthMode monthMode = MonthMode::day;
    int monthDay = 1;       // 1..31 (yearly: 1..length of `month` in 2024)
    int timesPerMonth = 4;  // 1..31
    int month = 1;          // 1..12
    bool yearLastDay = false;
    DateTime from;
    bool custom = false;
    std::optional<DateTime> until;
    std::optional<ReminderSpec> reminder;

    static constexpr int kMaxInterval = 99;
    static constexpr int kMaxTimesPerWeek = 14;
    static constexpr int kMaxTimesPerMonth = 31;
    static constexpr int kMaxLeadDays = 90;

    // A rule that holds raw text is treated as no rule.
    static RepeatRuleEditorState open(const std::optional<RepeatRule>& rule, DateTime from,
                                      std::optional<DateTime> until);

    // The rule the fields describe (with the reminder).
    RepeatRule rule() const;

    // "day", "weekdays", "weekends", "week", "month", "year", in this order.
    static const QStringList& presetKeys();
    RepeatRule preset(const QString& key) const;
    // The first preset equal to the rule without its reminder; none when there is none.
    std::optional<QString> matchingPreset() const;
    void applyPreset(const QString& key);
    // The preset marked in the list: none while the custom editor is open.
    std::optional<QString> markedPreset() const;

    void toggleWeekday(Weekday day);
    // Clamps the day to the month's length in 2024 (so February allows 29).
    void setMonth(int value);
    static int yearlyDaysIn(int month);
    int monthDayMaximum() const;

    // A start after the end removes the end.
    void setStart(const DateTime& day);
    // The end picker's first day and the day it opens on.
    DateTime untilPickerFirst() const { return from; }
    DateTime untilPickerInitial() const;
    // True when an end is set and its day lies before the start's day (a stored value).
    bool endBeforeStart() const;

    // Keeps the lead days (0 without a reminder before).
    void setReminderTime(int hour, int minute);
    void setLeadDays(int days);
};

}  // namespace brevola

#pragma once

#include "base/date_time.h"
#include "models/repeat_rule.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>
#include <set>

namespace brevola {

enum class StreakUnit { days, periods };
QString toString(StreakUnit unit);  // "StreakUnit.days"

struct StreakResult {
    int current = 0;
    int best = 0;
    StreakUnit unit = StreakUnit::days;

    QString toString() const;
    friend bool operator==(const StreakResult&, const StreakResult&) = default;
};

struct CompletionSummary {
    int done = 0;
    int total = 0;
    StreakUnit unit = StreakUnit::days;

    double ratio() const;  // done / total within 0..1; 0 without any total
    QString toString() const;
    friend bool operator==(const CompletionSummary&, const CompletionSummary&) = default;
};

enum class DayState { done, dueToday, future, missed, notScheduled };

// Progress of one repeating task over its rule: done days (from its per-day rows marked
// done), streaks, completion and the state of each day for the repeat calendar. All dates
// are taken as days (RepeatRule::dayOf). The evaluated end is the earlier of until and today.
class RepeatProgress {
public:
    RepeatProgress(const QList<DateTime>& doneDays, const DateTime& start, RepeatRule rule,
                   const DateTime& today, const std::optional<DateTime>& until = std::nullopt);

    StreakResult streaks() const;
    CompletionSummary completion() const;
    DayState stateOf(const DateTime& date) const;
    // Every day of the month of `month`, in order.
    QMap<DateTime, DayState> calendarStates(const DateTime& month) const;
    int doneInPeriod(const DayRange& range) const;
    bool periodSatisfied(const DayRange& range) const;

    // timesPerPeriod for a flexible rule, 1 otherwise.
    int goal() const;

private:
    // One truth value per period (flexible) or per occurrence (others) up to the end.
    QList<bool> flexiblePeriods() const;
    QList<bool> occurrenceDays() const;
    bool isDone(const DateTime& day) const;

    std::set<std::int64_t> _done;  // microseconds of the UTC midnights
    DateTime _start;
    RepeatRule _rule;
    DateTime _today;
    std::optional<DateTime> _until;
    DateTime _end;
};

}  // namespace brevola

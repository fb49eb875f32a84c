/*
 * Judges the history of a repeating task against its rule. The constructor reduces the dates to
 * days and fixes the evaluated end; flexiblePeriods() or occurrenceDays() then turns the window
 * from start to end into a row of truth values, which streaks() and completion() count. stateOf()
 * judges a single day from the done days and the rule, and calendarStates() applies it to a month.
 * For raw rules streaks and completion stay zero.
 */
#include "helpers/repeat_progress.h"

#include <algorithm>

namespace brevola {

namespace {

// Longest run of true values and the run at the end.
StreakResult runs(const QList<bool>& values, StreakUnit unit) {
    StreakResult result{0, 0, unit};
    int run = 0;
    for (bool value : values) {
        run = value ? run + 1 : 0;
        result.best = std::max(result.best, run);
    }
    // run now holds the length since the last false: for true, true, false, true the current
    // streak is 1 and the best 2.
    result.current = run;
    return result;
}

}  // namespace

QString toString(StreakUnit unit) {
    return unit == StreakUnit::days ? QStringLiteral("StreakUnit.days")
                                    : QStringLiteral("StreakUnit.periods");
}

QString StreakResult::toString() const {
    return QStringLiteral("StreakResult(current: %1, best: %2, %3)")
        .arg(current)
        .arg(best)
        .arg(brevola::toString(unit));
}

double CompletionSummary::ratio() const {
    if (total == 0) {
        return 0.0;
    }
    return std::clamp(double(done) / double(total), 0.0, 1.0);
}

QString CompletionSummary::toString() const {
    return QStringLiteral("CompletionSummary(%1/%2 %3)")
        .arg(done)
        .arg(total)
        .arg(brevola::toString(unit));
}

// _end is computed from _until and _today, so both must stay declared before it in the class:
// members are initialised in declaration order.
RepeatProgress::RepeatProgress(const QList<DateTime>& doneDays, const DateTime& start,
                               RepeatRule rule, const DateTime& today,
                               const std::optional<DateTime>& until)
    : _start(RepeatRule::dayOf(start)),
      _rule(std::move(rule)),
      _today(RepeatRule::dayOf(today)),
      _until(until ? std::optional<DateTime>(RepeatRule::dayOf(*until)) : std::nullopt),
      _end(_until && *_until < _today ? *_until : _today) {
    // The set merges several rows of one day, so a day counts once towards a goal.
    for (const DateTime& day : doneDays) {
        _done.insert(RepeatRule::dayOf(day).microsecondsSinceEpoch());
    }
}

int RepeatProgress::goal() const {
    return _rule.isFlexible() ? *_rule.timesPerPeriod() : 1;
}

bool RepeatProgress::isDone(const DateTime& day) const {
    return _done.count(RepeatRule::dayOf(day).microsecondsSinceEpoch()) > 0;
}

int RepeatProgress::doneInPeriod(const DayRange& range) const {
    // Both ends of the range count: lower_bound includes the first day and upper_bound steps past
    // the last.
    const auto first = _done.lower_bound(RepeatRule::dayOf(range.start).microsecondsSinceEpoch());
    const auto last = _done.upper_bound(RepeatRule::dayOf(range.end).microsecondsSinceEpoch());
    return int(std::distance(first, last));
}

bool RepeatProgress::periodSatisfied(const DayRange& range) const {
    return doneInPeriod(range) >= goal();
}

QList<bool> RepeatProgress::flexiblePeriods() const {
    QList<bool> satisfied;
    if (_rule.isRaw() || _start > _end) {
        return satisfied;
    }
    DayRange period = _rule.periodOf(_start, _start);
    while (!(period.start > _end)) {
        satisfied.append(periodSatisfied(period));
        if (!(period.end < _end)) {
            break;  // it holds the end; the next would start after it
        }
        // period.end is the last day inside the period, so the day after it belongs to the next
        // one. With periods 1-7 and 8-14 and the end on the 10th, both are judged and the loop
        // stops.
        period = _rule.periodOf(period.end + std::chrono::days(1), _start);
    }
    return satisfied;
}

QList<bool> RepeatProgress::occurrenceDays() const {
    QList<bool> done;
    // Only days the rule names are looked up; a day done outside the rule adds nothing here.
    for (const DateTime& day : _rule.occurrencesBetween(_start, _end, _start, _until)) {
        done.append(isDone(day));
    }
    return done;
}

StreakResult RepeatProgress::streaks() const {
    if (_rule.isRaw()) {
        return {0, 0, StreakUnit::days};
    }
    if (_rule.isFlexible()) {
        QList<bool> periods = flexiblePeriods();
        // The running period does not break the streak while it can still be satisfied.
        if (!periods.isEmpty() && _end == _today && !periods.last()) {
            // For true, true, false this leaves a current streak of 2 instead of 0. Once until
            // lies before today the last period is final, and its false stays.
            periods.removeLast();
        }
        return runs(periods, StreakUnit::periods);
    }
    QList<bool> days = occurrenceDays();
    // The rule must fall on today, or the last value belongs to an earlier day that was missed.
    // With occurrences on Monday and Wednesday and today a Thursday, an undone Wednesday ends the
    // streak.
    if (!days.isEmpty() && !days.last() && _rule.occursOn(_today, _start, _until) &&
        _end == _today) {
        days.removeLast();  // today is still open
    }
    return runs(days, StreakUnit::days);
}

CompletionSummary RepeatProgress::completion() const {
    if (_rule.isRaw()) {
        return {0, 0, StreakUnit::days};
    }
    const bool flexible = _rule.isFlexible();
    // Unlike in streaks(), the open day or period stays in the total: two done days and an open
    // today give 2 of 3.
    const QList<bool> values = flexible ? flexiblePeriods() : occurrenceDays();
    return {int(values.count(true)), int(values.size()),
            flexible ? StreakUnit::periods : StreakUnit::days};
}

DayState RepeatProgress::stateOf(const DateTime& date) const {
    const DateTime day = RepeatRule::dayOf(date);
    // Comes before the rule is asked, so a day done outside the rule still shows as done.
    if (isDone(day)) {
        return DayState::done;
    }
    if (!_rule.occursOn(day, _start, _until)) {
        return DayState::notScheduled;
    }
    if (day > _today) {
        return DayState::future;
    }
    // A flexible rule asks for a number of days, not certain ones, so no past day is missed. Only
    // today can be due, and only until the period's goal is reached.
    if (_rule.isFlexible()) {
        if (day != _today) {
            return DayState::notScheduled;
        }
        return periodSatisfied(_rule.periodOf(_today, _start)) ? DayState::notScheduled
                                                               : DayState::dueToday;
    }
    return day == _today ? DayState::dueToday : DayState::missed;
}

QMap<DateTime, DayState> RepeatProgress::calendarStates(const DateTime& month) const {
    QMap<DateTime, DayState> states;
    const DateTime first = DateTime::utc(month.year(), month.month(), 1);
    const int length = RepeatRule::daysInMonth(month.year(), month.month());
    for (int i = 0; i < length; ++i) {
        // UTC has no clock changes, so steps of 24 hours land on each midnight of the month.
        const DateTime day = first + std::chrono::days(i);
        states.insert(day, stateOf(day));
    }
    return states;
}

}  // namespace brevola

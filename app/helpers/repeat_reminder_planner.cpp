/*
 * Finds the next reminder by walking the rule's occurrences forward from today. Each occurrence is
 * tried with its regular fire time, then with a catch-up time, before the walk moves on. Nothing
 * is stored between calls: the caller passes the day armed last, which keeps an occurrence from
 * being caught up twice.
 */
#include "helpers/repeat_reminder_planner.h"

#include <stdexcept>

namespace brevola {

namespace {

// The local moment leadDays before the occurrence at the reminder's time; none when that lies
// outside the moments a DateTime holds.
std::optional<DateTime> fireTimeOf(const DateTime& occurrence, const ReminderSpec& spec) {
    try {
        // The day number can fall to zero or below, and DateTime has to carry it into the month
        // before: 2 March with a lead of 5 passes day -3.
        return DateTime(occurrence.year(), occurrence.month(), occurrence.day() - spec.leadDays,
                        spec.hour, spec.minute);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace

QString ReminderPlan::toString() const {
    return QStringLiteral("ReminderPlan(") + RepeatRule::isoDay(occurrence) +
           QStringLiteral(" @ ") + fireAt.toString() + QLatin1Char(')');
}

std::optional<ReminderPlan> RepeatReminderPlanner::next(const DateTime& start,
                                                        const std::optional<DateTime>& lastArmedDay,
                                                        const DateTime& now, const RepeatRule& rule,
                                                        bool skipToday,
                                                        const std::optional<DateTime>& until) {
    if (!rule.reminder() || rule.isRaw()) {
        return std::nullopt;
    }
    const ReminderSpec spec = *rule.reminder();
    const DateTime localNow = now.toLocal();
    const DateTime today = RepeatRule::dayOf(localNow);
    const std::optional<DateTime> armed =
        lastArmedDay ? std::optional<DateTime>(RepeatRule::dayOf(*lastArmedDay)) : std::nullopt;

    std::optional<DateTime> occurrence = rule.occursOn(today, start, until) && !skipToday
                                             ? std::optional<DateTime>(today)
                                             : rule.nextOccurrence(today, start, until);
    for (int tries = 0; tries < maxTries && occurrence; ++tries) {
        const std::optional<DateTime> fireAt = fireTimeOf(*occurrence, spec);
        // With a lead no longer than the distance from today, the fire day is today or later, so
        // the failure cannot come from going back too far.
        if (!fireAt && spec.leadDays <= (*occurrence - today) / std::chrono::days(1)) {
            return std::nullopt;  // at the far end of the representable days
        }
        // Out of range going back (a huge lead) counts as passed.
        if (fireAt && *fireAt > localNow) {
            return ReminderPlan{*occurrence, *fireAt};
        }
        // An occurrence already armed gets no catch-up, though its regular time above is still
        // returned while it lies ahead.
        if (!(armed && *armed == *occurrence)) {
            DateTime catchUp(localNow.year(), localNow.month(), localNow.day(), spec.hour,
                             spec.minute);
            if (!(catchUp > localNow)) {
                catchUp = DateTime(localNow.year(), localNow.month(), localNow.day() + 1, spec.hour,
                                   spec.minute);
            }
            // Take a daily rule at 08:00 with a lead of 3, and now the 10th at 09:00. The catch-up
            // is the 11th at 08:00: too late for the 10th, but returned for the 11th. If the 11th
            // was armed last, the 12th gets that same moment.
            if (!(RepeatRule::dayOf(catchUp) > *occurrence)) {
                return ReminderPlan{*occurrence, catchUp};
            }
        }
        occurrence = rule.nextOccurrence(*occurrence, start, until);
    }
    return std::nullopt;
}

}  // namespace brevola

#include "helpers/repeat_reminder_planner.h"

namespace brevola {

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
        const DateTime fireAt(occurrence->year(), occurrence->month(),
                              occurrence->day() - spec.leadDays, spec.hour, spec.minute);
        if (fireAt > localNow) {
            return ReminderPlan{*occurrence, fireAt};
        }
        if (!(armed && *armed == *occurrence)) {
            DateTime catchUp(localNow.year(), localNow.month(), localNow.day(), spec.hour,
                             spec.minute);
            if (!(catchUp > localNow)) {
                catchUp = DateTime(localNow.year(), localNow.month(), localNow.day() + 1, spec.hour,
                                   spec.minute);
            }
            if (!(RepeatRule::dayOf(catchUp) > *occurrence)) {
                return ReminderPlan{*occurrence, catchUp};
            }
        }
        occurrence = rule.nextOccurrence(*occurrence, start, until);
    }
    return std::nullopt;
}

}  // namespace brevola

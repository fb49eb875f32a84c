#pragma once

#include "base/date_time.h"
#include "models/repeat_rule.h"

#include <QString>

#include <optional>

namespace brevola {

// The next reminder of a repeating task: the occurrence it is for (a UTC midnight) and the
// local moment at which to notify.
struct ReminderPlan {
    DateTime occurrence;
    DateTime fireAt;

    QString toString() const;  // "ReminderPlan(2024-03-05 @ 2024-03-05 08:00:00.000)"
    friend bool operator==(const ReminderPlan& a, const ReminderPlan& b) {
        return a.occurrence == b.occurrence && a.fireAt == b.fireAt;
    }
};

class RepeatReminderPlanner {
public:
    // `start`/`until` are the rule's window; `lastArmedDay` the occurrence armed last; `now`
    // the current local time. A fire time already passed is caught up at the reminder's time
    // today or tomorrow as long as that is not after the occurrence day.
    static std::optional<ReminderPlan> next(const DateTime& start,
                                            const std::optional<DateTime>& lastArmedDay,
                                            const DateTime& now, const RepeatRule& rule,
                                            bool skipToday = false,
                                            const std::optional<DateTime>& until = std::nullopt);

    static constexpr int maxTries = 400;
};

}  // namespace brevola

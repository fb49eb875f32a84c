#pragma once
// One armed reminder per repeating task whose rule has a reminder time: the reminder of the
// task's next due occurrence. What was armed (the occurrence day and the fire time) is kept
// under "rrArmed_" + task key, so that arming the same plan again does nothing while it still
// waits, a day already reminded is not reminded twice, and an unwanted one is cancelled.

#include "base/date_time.h"
#include "helpers/repeat_reminder_planner.h"
#include "models/task_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace brevola {

class RepeatRule;
class SharedPreferencesService;

struct ArmedReminder {
    DateTime day;  // the occurrence, a UTC midnight
    DateTime fireAt;
    friend bool operator==(const ArmedReminder&, const ArmedReminder&) = default;
};

class RepeatReminders {
public:
    // Brings the task's armed reminder up to date; skipToday: today's occurrence is done.
    static QCoro::Task<void> rearm(TaskModel task, bool skipToday = false);
    // rearm for every repeating task, in order, one after the other; one task's error is
    // printed and the next follows.
    static QCoro::Task<void> rearmAll(QList<TaskModel> tasks,
                                      std::function<bool(const TaskModel&)> skipToday);
    // Drops the armed memory of a task key (its notification is cancelled by the caller).
    static QCoro::Task<void> forget(QString key);

    // The stored memory; anything malformed reads as nothing armed.
    static std::optional<ArmedReminder> readArmed(const QString& text);
    static QString armedText(const ReminderPlan& plan);
    // The task's trimmed text and, with lead days, the occurrence day; none when empty.
    static std::optional<QString> body(const TaskModel& task, const RepeatRule& rule,
                                       const ReminderPlan& plan);
    static QString formatDay(const DateTime& day);
};

}  // namespace brevola

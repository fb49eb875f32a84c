/*
 * Keeps the notification of a repeating task in step with the next reminder its rule calls for.
 * rearm reads the remembered plan from the preferences, asks the planner for the next one, and
 * then leaves, replaces or cancels the notification and updates the memory to match. rearmAll runs
 * this over a list, and forget drops the memory alone. The class holds no state of its own: what
 * links one call to the next is the stored text under the armed key and the notification id kept
 * by the notifications service.
 */
#include "services/repeat_reminders.h"

#include "helpers/locale_formats.h"
#include "models/repeat_rule.h"
#include "services/debug_console.h"
#include "services/notifications_service.h"
#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"

#include <QStringList>

namespace brevola {

// Reverses armedText: the occurrence day, a bar, the fire time. Text with no bar splits into one
// part and text with two bars into three, and both are refused, as is a part that does not parse
// as a date.
std::optional<ArmedReminder> RepeatReminders::readArmed(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const auto day = DateTime::tryParse(parts[0]);
    const auto fireAt = DateTime::tryParse(parts[1]);
    if (!day || !fireAt) {
        return std::nullopt;
    }
    // The day is rebuilt as UTC midnight from its calendar fields, so that rearm can compare it
    // directly with the occurrence of a new plan.
    return ArmedReminder{DateTime::utc(day->year(), day->month(), day->day()), *fireAt};
}

QString RepeatReminders::armedText(const ReminderPlan& plan) {
    return RepeatRule::isoDay(plan.occurrence) + QLatin1Char('|') + plan.fireAt.toIso8601String();
}

// An exception or an empty result from the locale format falls back to the ISO day, so a
// formatting problem does not stop a reminder from being armed.
QString RepeatReminders::formatDay(const DateTime& day) {
    try {
        const QString text = localeDateFormat().format(day);
        if (!text.isEmpty()) {
            return text;
        }
    } catch (const std::exception&) {
    }
    return RepeatRule::isoDay(day);
}

std::optional<QString> RepeatReminders::body(const TaskModel& task, const RepeatRule& rule,
                                             const ReminderPlan& plan) {
    QStringList parts;
    const QString text = task.text.trimmed();
    if (!text.isEmpty()) {
        parts.append(text);
    }
    // With a lead time the reminder comes before the occurrence, so the day is named. A task with
    // the text "Buy milk" and one lead day gives "Buy milk" followed by the day; with zero lead
    // days it gives "Buy milk" alone.
    if (rule.reminder() && rule.reminder()->leadDays > 0) {
        parts.append(formatDay(plan.occurrence));
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QLatin1Char(' '));
}

// Takes the task by value, because the coroutine still needs it after suspending. The memory is
// written after the scheduling result is known, so it does not claim a reminder that was not
// accepted.
QCoro::Task<void> RepeatReminders::rearm(TaskModel task, bool skipToday) {
    auto service = NotificationsService::sharedInstance();
    auto preferences = service->preferences();
    const QString key = task.firestoreID;
    const QString armedKey = prefkeys::repeatArmed(key);
    const std::optional<RepeatRule> rule = task.repeatRule();
    const std::optional<QString> armedValue = preferences->getString(armedKey);
    // The raw text and the parsed form are kept apart: malformed text gives no armed reminder but
    // still has to be removed at the end.
    const std::optional<ArmedReminder> armed = armedValue ? readArmed(*armedValue) : std::nullopt;

    if (rule && !rule->isRaw() && rule->reminder()) {
        const DateTime start = task.repeatFrom.value_or(task.date);
        const std::optional<DateTime> armedDay =
            armed ? std::optional<DateTime>(armed->day) : std::nullopt;
        // The planner receives the remembered day along with the rule, which is how a day that was
        // already armed can influence the next choice.
        const std::optional<ReminderPlan> plan = RepeatReminderPlanner::next(
            start, armedDay, DateTime::now(), *rule, skipToday, task.repeatUntil);
        if (plan) {
            // An equal plan is not enough to stop here. The notification must also have a stored
            // id and still be pending; otherwise it is scheduled again below.
            if (armed && armed->day == plan->occurrence && armed->fireAt == plan->fireAt) {
                if (const auto id = service->storedReminderId(key)) {
                    QCoro::Task<bool> asking = service->isPending(*id);
                    if (co_await std::move(asking)) {
                        co_return;  // the same plan still waits
                    }
                }
            }
            QCoro::Task<ReminderResult> arming =
                service->scheduleFor(plan->fireAt, key, taskPayload(task), task.title,
                                     body(task, *rule, *plan), task.id);
            const ReminderResult result = co_await std::move(arming);
            // An inexact schedule counts as armed too. With any other result the old memory is
            // removed, so the next rearm does not take the plan for an armed one.
            if (result == ReminderResult::scheduled || result == ReminderResult::scheduledInexact) {
                QCoro::Task<bool> storing = preferences->setString(armedKey, armedText(*plan));
                co_await std::move(storing);
            } else {
                QCoro::Task<bool> removing = preferences->remove(armedKey);
                co_await std::move(removing);
            }
            co_return;
        }
    }
    // No rule, a raw one, no reminder or nothing left to plan. An id stored without an
    // armed memory is not ours to cancel.
    if (armed) {
        QCoro::Task<void> cancelling = service->cancelFor(key);
        co_await std::move(cancelling);
    }
    // Tests the raw value, so unreadable text is cleared as well, though nothing is cancelled for
    // it.
    if (armedValue) {
        QCoro::Task<bool> removing = preferences->remove(armedKey);
        co_await std::move(removing);
    }
}

// Waits for each task before starting the next, so two rearm calls from this loop do not overlap.
// An empty skipToday function counts as false.
QCoro::Task<void> RepeatReminders::rearmAll(QList<TaskModel> tasks,
                                            std::function<bool(const TaskModel&)> skipToday) {
    for (const TaskModel& task : tasks) {
        if (!task.isRepeating()) {
            continue;
        }
        // Covers the callback as well as rearm, so an exception from either skips just this task.
        try {
            const bool skip = skipToday ? skipToday(task) : false;
            QCoro::Task<void> arming = rearm(task, skip);
            co_await std::move(arming);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("RepeatReminders.rearmAll %1: %2\n")
                           .arg(task.id ? QString::number(*task.id) : QStringLiteral("null"),
                                QString::fromUtf8(e.what())));
        }
    }
}

QCoro::Task<void> RepeatReminders::forget(QString key) {
    auto preferences = NotificationsService::sharedInstance()->preferences();
    const QString armedKey = prefkeys::repeatArmed(key);
    // Avoids a write to the preferences when nothing is remembered for the key.
    if (preferences->containsKey(armedKey)) {
        QCoro::Task<bool> removing = preferences->remove(armedKey);
        co_await std::move(removing);
    }
}

}  // namespace brevola

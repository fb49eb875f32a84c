/*
 * Decides when to ask the user for an in-app review, using counters and times kept in the
 * preferences. Saves and completions are counted first and then passed as a request to
 * maybePrompt, which refuses while another prompt runs, before the user is engaged enough, or
 * during the cooldown. An accepted request runs in the background: prompt pauses, works out which
 * moment applies, checks what may block it now, and then asks the platform. Methods that suspend
 * hold a shared pointer to the service, so it must be owned by a std::shared_ptr.
 */
#include "services/review_service.h"

#include "base/async/delay.h"
#include "base/async/fire_and_forget.h"
#include "base/clock.h"
#include "helpers/repeat_progress.h"
#include "models/repeat_rule.h"
#include "platform/services/in_app_review.h"
#include "services/database/task_stats_database.h"
#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"

namespace brevola {
namespace {

std::shared_ptr<ReviewService>& instanceSlot() {
    static std::shared_ptr<ReviewService> slot;
    return slot;
}

// The windows are in microseconds to match usSince: 172,800 seconds are 2 days, 259,200 are 3 and
// 5,184,000 are 60.
constexpr qint64 kTwoDaysUs = 172'800LL * 1'000'000;
constexpr qint64 kSixtyDaysUs = 5'184'000LL * 1'000'000;
constexpr qint64 kThreeDaysUs = 259'200LL * 1'000'000;
constexpr qint64 kThirtyMinutesUs = 1'800LL * 1'000'000;

// Whole microseconds since a stored moment (milliseconds since the epoch).
qint64 usSince(qint64 storedMs) {
    return Clock::current().nowMicrosecondsSinceEpoch() - storedMs * 1000;
}

// True for 8, 33, 58 and so on, in steps of 25.
bool isMilestone(qint64 i) {
    return i == 8 || (i > 8 && (i - 8) % 25 == 0);
}

// Padded local date, such as 2024-03-07. It is compared as text with the stored last active day,
// so a changed format would make the same day count again.
QString dayText(const DateTime& local) {
    return QStringLiteral("%1-%2-%3")
        .arg(local.year(), 4, 10, QLatin1Char('0'))
        .arg(local.month(), 2, 10, QLatin1Char('0'))
        .arg(local.day(), 2, 10, QLatin1Char('0'));
}

// Padded as 07/03/2024, because allDoneToday compares it as text with a task's tobedone field.
QString ddMMyyyyText(const DateTime& local) {
    return QStringLiteral("%1/%2/%3")
        .arg(local.day(), 2, 10, QLatin1Char('0'))
        .arg(local.month(), 2, 10, QLatin1Char('0'))
        .arg(local.year(), 4, 10, QLatin1Char('0'));
}

}  // namespace

// These names go into the logged review events, so renaming one changes the reported data.
QString reviewMomentName(ReviewMoment moment) {
    switch (moment) {
        case ReviewMoment::saved:
            return QStringLiteral("saved");
        case ReviewMoment::reminder:
            return QStringLiteral("reminder");
        case ReviewMoment::allDoneToday:
            return QStringLiteral("allDoneToday");
        case ReviewMoment::streak:
            return QStringLiteral("streak");
        case ReviewMoment::listDone:
            return QStringLiteral("listDone");
        case ReviewMoment::completed:
            return QStringLiteral("completed");
    }
    return {};
}

ReviewService::ReviewService(Options options) : _options(std::move(options)) {}

ReviewService& ReviewService::instance() {
    return *sharedInstance();
}

std::shared_ptr<ReviewService> ReviewService::sharedInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_shared<ReviewService>(Options{});
    }
    return slot;
}

// Hands back the previous service, so a caller can put it back later. A null argument makes the
// next sharedInstance() call create a default one.
std::shared_ptr<ReviewService> ReviewService::setInstance(std::shared_ptr<ReviewService> service) {
    return std::exchange(instanceSlot(), std::move(service));
}

SharedPreferencesService& ReviewService::prefs() const {
    if (_options.prefs) {
        if (auto p = _options.prefs()) {
            return *p;
        }
    }
    // The qualified name is needed: inside the class, plain prefs() would call this method again.
    return brevola::prefs();
}

// Whole milliseconds, the unit in which the review times are stored and which usSince expects
// back.
qint64 ReviewService::nowMs() const {
    return Clock::current().nowMicrosecondsSinceEpoch() / 1000;
}

void ReviewService::log(QVariantMap params) const {
    if (_options.logReviewEvent) {
        _options.logReviewEvent(std::move(params));
    }
}

// Counts distinct local calendar days, at most one per day however often it is called. The total
// is what engaged() tests.
QCoro::Task<void> ReviewService::recordActiveDay() {
    auto self = shared_from_this();
    SharedPreferencesService& p = prefs();
    const QString today = dayText(DateTime::now());
    if (p.getString(prefkeys::reviewLastActiveDay) == today) {
        co_return;
    }
    std::optional<qint64> days = p.getInt(prefkeys::reviewActiveDays);
    if (!days) {
        // With no count yet, the start is estimated from earlier sessions and limited to 0 to 3. A
        // first session gives 0 and is stored as 1; a tenth session gives 3 and is stored as 4,
        // which already satisfies engaged().
        days = std::clamp<qint64>(p.sessionCount() - 1, 0, 3);
    }
    // The day is stored before the count, so if the second write fails, a repeated call today does
    // not add the day twice.
    QCoro::Task<bool> storingDay = p.setString(prefkeys::reviewLastActiveDay, today);
    co_await std::move(storingDay);
    QCoro::Task<bool> storingCount = p.setInt(prefkeys::reviewActiveDays, *days + 1);
    co_await std::move(storingCount);
}

// Adds the saved items to the counter and asks for a prompt when the new range contains a
// milestone. The counter moves on even if maybePrompt refuses, so a refused milestone is not tried
// again. Once the user has rated, saves are no longer counted.
QCoro::Task<void> ReviewService::onSaved(int count) {
    auto self = shared_from_this();
    SharedPreferencesService& p = prefs();
    if (count <= 0 || p.rated()) {
        co_return;
    }
    const qint64 before = p.reviewCounter();
    QCoro::Task<bool> storing = p.setReviewCounter(before + count);
    co_await std::move(storing);
    // Checks each number passed, not just the final one: going from 7 to 10 passes 8 and asks. The
    // break keeps it to one request when a large count passes several, as 0 to 40 does with 8 and
    // 33.
    for (qint64 i = before + 1; i <= before + count; ++i) {
        if (isMilestone(i)) {
            maybePrompt(Request{Kind::saved, {}, 0, false});
            break;
        }
    }
}

// Adds one to the stored total and returns the new value. It takes no shared pointer of its own;
// the methods that call it hold one while they wait.
QCoro::Task<qint64> ReviewService::countCompletion() {
    SharedPreferencesService& p = prefs();
    const qint64 n = p.getInt(prefkeys::reviewCompletions).value_or(0) + 1;
    QCoro::Task<bool> storing = p.setInt(prefkeys::reviewCompletions, n);
    co_await std::move(storing);
    co_return n;
}

QCoro::Task<void> ReviewService::onTaskCompleted(TaskModel task) {
    auto self = shared_from_this();
    QCoro::Task<qint64> counting = countCompletion();
    const qint64 n = co_await std::move(counting);
    // Checked after counting, so completions still add up for a user who has rated.
    if (!prefs().rated()) {
        maybePrompt(Request{Kind::task, std::move(task), static_cast<int>(n), false});
    }
}

QCoro::Task<void> ReviewService::onListItemCompleted(bool listAllDone) {
    auto self = shared_from_this();
    QCoro::Task<qint64> counting = countCompletion();
    const qint64 n = co_await std::move(counting);
    if (!prefs().rated()) {
        maybePrompt(Request{Kind::list, {}, static_cast<int>(n), listAllDone});
    }
}

// Raises the same total as the prompting variants, so these completions help reach the thresholds
// in momentOf and classifyTask without asking for anything now.
QCoro::Task<void> ReviewService::countCompletionOnly() {
    auto self = shared_from_this();
    QCoro::Task<qint64> counting = countCompletion();
    co_await std::move(counting);
}

// Starts the three-day window in which blockReason answers "recent_failure".
QCoro::Task<void> ReviewService::noteFailure() {
    auto self = shared_from_this();
    QCoro::Task<bool> storing = prefs().setInt(prefkeys::reviewLastFailureAt, nowMs());
    co_await std::move(storing);
}

// Starts the thirty-minute window in which classifyTask credits a completion to the reminder.
QCoro::Task<void> ReviewService::noteReminderOpened() {
    auto self = shared_from_this();
    QCoro::Task<bool> storing = prefs().setInt(prefkeys::reviewReminderOpenedAt, nowMs());
    co_await std::move(storing);
}

// The same key returns the same observer; a different key replaces it. blockReason then looks at
// the newest one, so an observer handed out under an older key no longer affects prompts.
std::shared_ptr<ReviewRouteObserver> ReviewService::routeObserverFor(int buildKey) {
    if (!_observer || _observerKey != buildKey) {
        _observer = std::make_shared<ReviewRouteObserver>();
        _observerKey = buildKey;
    }
    return _observer;
}

// Needs more than two active days and, when a first-open time is stored, at least two days since
// then. Without that time the active days alone decide.
bool ReviewService::engaged() const {
    const SharedPreferencesService& p = prefs();
    if (const auto firstOpen = p.getInt(prefkeys::firstOpenAt); firstOpen) {
        if (usSince(*firstOpen) < kTwoDaysUs) {
            return false;
        }
    }
    return p.getInt(prefkeys::reviewActiveDays).value_or(0) > 2;
}

// Zero or a missing value means that no prompt was recorded, so there is no cooldown.
bool ReviewService::inCooldown() const {
    const qint64 last = prefs().getInt(prefkeys::reviewLastPromptAt).value_or(0);
    return last > 0 && usSince(last) < kSixtyDaysUs;
}

// Gives the first obstacle found, in the order background, popup, recent failure. A missing
// isResumed function or observer does not block.
std::optional<QString> ReviewService::blockReason() const {
    if (_options.isResumed && !_options.isResumed()) {
        return QStringLiteral("backgrounded");
    }
    if (_observer && _observer->topIsPopup()) {
        return QStringLiteral("popup_open");
    }
    if (const auto failure = prefs().getInt(prefkeys::reviewLastFailureAt); failure) {
        if (usSince(*failure) < kThreeDaysUs) {
            return QStringLiteral("recent_failure");
        }
    }
    return std::nullopt;
}

void ReviewService::maybePrompt(Request request) {
    try {
        // The busy flag is tested first, so nothing is read from the preferences while a prompt is
        // under way.
        if (_busy || !engaged() || inCooldown()) {
            return;
        }
    } catch (const std::exception&) {
        return;  // the preferences are not open: no prompt
    }
    // Set before the coroutine starts and with no suspension since the test above, so a request
    // arriving during the pause is turned away. prompt clears it.
    _busy = true;
    async::fireAndForget(prompt(std::move(request)), QStringLiteral("review prompt"));
}

// Runs detached from the action that caused it, so it swallows its own exceptions. A request that
// fits no moment ends without a log entry.
QCoro::Task<void> ReviewService::prompt(Request request) {
    auto self = shared_from_this();
    try {
        co_await async::delay(_options.pause);
        QCoro::Task<std::optional<ReviewMoment>> computing = momentOf(request);
        const std::optional<ReviewMoment> moment = co_await std::move(computing);
        if (moment) {
            const QString name = reviewMomentName(*moment);
            // Tested after the pause and the classification, because the app may have gone to the
            // background or opened a popup in the meantime. A blocked prompt is logged with its
            // reason and starts no cooldown.
            if (const auto reason = blockReason()) {
                log({{QStringLiteral("moment"), name}, {QStringLiteral("reason"), *reason}});
            } else if (auto review = _options.review ? _options.review() : nullptr) {
                QCoro::Task<bool> asking = review->isAvailable();
                // When reviews are not available the cooldown is not started, so a later request
                // can try again.
                if (co_await std::move(asking)) {
                    QCoro::Task<void> requesting = review->requestReview();
                    co_await std::move(requesting);
                    // Stored after requestReview has completed, so a request that throws does not
                    // start the sixty-day cooldown.
                    QCoro::Task<bool> storing =
                        prefs().setInt(prefkeys::reviewLastPromptAt, nowMs());
                    co_await std::move(storing);
                    log({{QStringLiteral("moment"), name},
                         {QStringLiteral("platform"), QStringLiteral("windows")}});
                }
            }
        }
    } catch (...) {
        // Nothing the user needs to hear of: no review this time.
    }
    // Reached on success, on a block and after an exception alike; if the flag stayed set,
    // maybePrompt would refuse every later request.
    _busy = false;
}

QCoro::Task<std::optional<ReviewMoment>> ReviewService::momentOf(Request request) {
    switch (request.kind) {
        case Kind::saved:
            co_return ReviewMoment::saved;
        case Kind::list:
            // Finishing a whole list counts from the third completion on. Otherwise ten are
            // needed: 5 completions with items still open give no moment, 12 give completed.
            if (request.listAllDone && request.completions > 2) {
                co_return ReviewMoment::listDone;
            }
            co_return request.completions >= 10 ? std::optional(ReviewMoment::completed)
                                                : std::nullopt;
        case Kind::task: {
            QCoro::Task<std::optional<ReviewMoment>> classifying =
                classifyTask(std::move(request.task), request.completions);
            co_return co_await std::move(classifying);
        }
    }
    co_return std::nullopt;
}

// The first match wins, from the most specific moment to the most general. The first two
// completions give nothing, the third to ninth need a reminder, a finished day or a streak, and
// from the tenth on completed is the fallback.
QCoro::Task<std::optional<ReviewMoment>> ReviewService::classifyTask(TaskModel task, int n) {
    if (n > 2) {
        const auto opened = prefs().getInt(prefkeys::reviewReminderOpenedAt);
        if (opened && usSince(*opened) <= kThirtyMinutesUs) {
            co_return ReviewMoment::reminder;
        }
        if (allDoneToday()) {
            co_return ReviewMoment::allDoneToday;
        }
        if (task.isRepeating()) {
            QCoro::Task<bool> checking = onStreak(task);
            if (co_await std::move(checking)) {
                co_return ReviewMoment::streak;
            }
        }
    }
    co_return n >= 10 ? std::optional(ReviewMoment::completed) : std::nullopt;
}

// True when at least two tasks are due today and all of them are done; a single finished task is
// not enough. No task list, or an exception while reading it, counts as false.
bool ReviewService::allDoneToday() const {
    try {
        const auto tasks = _options.currentTasks ? _options.currentTasks() : std::nullopt;
        if (!tasks) {
            return false;
        }
        const DateTime now = DateTime::now();
        const QString today = ddMMyyyyText(now);
        int due = 0;
        for (const TaskModel& task : *tasks) {
            // Repeating tasks are asked whether their rule falls on today, while the others are
            // matched by their date text.
            const bool isDue = task.isRepeating() ? task.occursOn(now) : task.tobedone == today;
            if (!isDue) {
                continue;
            }
            ++due;
            if (task.isdone != QLatin1String("true")) {
                return false;
            }
        }
        return due >= 2;
    } catch (...) {
        return false;
    }
}

// Reads the task's history and wants a current streak of at least five. Raw rules and failed reads
// count as no streak.
QCoro::Task<bool> ReviewService::onStreak(TaskModel task) {
    try {
        const std::optional<RepeatRule> rule = task.repeatRule();
        if (!rule || rule->isRaw()) {
            co_return false;
        }
        QCoro::Task<QList<TaskStatsModel>> reading =
            _options.taskStats ? _options.taskStats(task) : TaskStatsDatabase::getTaskStats(task);
        const QList<TaskStatsModel> rows = co_await std::move(reading);
        QList<DateTime> doneDays;
        // Only rows marked done enter the calculation; the rule and its start date then tell
        // RepeatProgress which days were expected.
        for (const TaskStatsModel& row : rows) {
            if (row.isdoneToday == QLatin1String("true")) {
                doneDays.append(row.date);
            }
        }
        const RepeatProgress progress(doneDays, task.repeatFrom.value_or(task.date), *rule,
                                      DateTime::now(), task.repeatUntil);
        co_return progress.streaks().current > 4;
    } catch (...) {
        co_return false;
    }
}

}  // namespace brevola

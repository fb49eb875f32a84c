/*
 * Turns a tap on a notification into work on a task or into a page. A tap goes from onTap to
 * handleTap, which first looks for an action with a task id and otherwise routes the payload by
 * its section index or as a shared item. Completing and deleting try the registered task owner
 * first and fall back to the database if the UI is absent, does not know the task or fails.
 * Navigation and owner are set from outside and may be missing, so they are checked before use.
 */
#include "services/notification_taps.h"

#include "base/async/fire_and_forget.h"
#include "services/database/step_database.h"
#include "services/database/task_database.h"
#include "services/database/task_stats_database.h"
#include "services/debug_console.h"
#include "services/notifications_service.h"
#include "services/repeat_reminders.h"
#include "services/review_service.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace brevola {
namespace {

// One slot shared by instance() and setInstance(), built on first use so that it does not depend
// on the start-up order of other statics.
std::shared_ptr<NotificationTaps>& instanceSlot() {
    static std::shared_ptr<NotificationTaps> slot;
    return slot;
}

QString describe(std::exception_ptr error) {
    try {
        // Rethrowing is the way to get at the type, and so the message, of a stored exception. The
        // pointer must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

std::optional<QJsonObject> decodeObject(const std::optional<QString>& text) {
    QJsonParseError error{};
    // A missing text is parsed as an empty one, which is a parse error, so null, empty and
    // malformed input all give none. So does valid JSON that is not an object, such as [1].
    const QJsonDocument doc = QJsonDocument::fromJson(text.value_or(QString()).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        return std::nullopt;
    }
    return doc.object();
}

// An integer, or a text that parses as one.
std::optional<qint64> integerOf(const QJsonValue& value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The round trip through an integer drops any fraction: 7.0 comes back equal and gives 7,
        // while 7.5 becomes 7, differs and gives none.
        if (d == static_cast<double>(static_cast<qint64>(d))) {
            return static_cast<qint64>(d);
        }
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 v = value.toString().trimmed().toLongLong(&ok);
        // The empty string that some payloads carry as an id does not parse, so it gives none and
        // not 0.
        return ok ? std::optional(v) : std::nullopt;
    }
    return std::nullopt;
}

// The integer read from the value's text form ("2", 2 and 2.0 alike).
int indexOf(const QJsonValue& value) {
    QString text;
    if (value.isString()) {
        text = value.toString();
    } else if (value.isDouble()) {
        text = QString::number(value.toDouble(), 'g', 17);
    }
    bool ok = false;
    const int index = text.toInt(&ok);
    // A missing, fractional or unreadable index becomes 0, the tasks section, so a payload without
    // an index still opens a page.
    return ok ? index : 0;
}

// Compares the fields as they stand, so both times must already be in the same zone.
bool isSameDay(const DateTime& a, const DateTime& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

}  // namespace

std::optional<TaskAction> parseTaskAction(const std::optional<QString>& actionId,
                                          const std::optional<QString>& payload) {
    if (!actionId) {
        return std::nullopt;
    }
    const QString& id = *actionId;
    const bool longForm =
        id == QLatin1String("complete_task") || id == QLatin1String("delete_task");
    TaskAction action;
    // The short form needs at least one character after the letter, so a bare "c" is no action.
    // The long names also start with c and d, which is why they are told apart by longForm before
    // the id is read.
    action.complete =
        id == QLatin1String("complete_task") || (id.startsWith(QLatin1Char('c')) && id.size() >= 2);
    action.remove =
        id == QLatin1String("delete_task") || (id.startsWith(QLatin1Char('d')) && id.size() >= 2);
    if (!action.complete && !action.remove) {
        return std::nullopt;
    }
    if (longForm) {
        if (const auto object = decodeObject(payload.value_or(QStringLiteral("{}")))) {
            // An unreadable payload or a "taskID" that is no integer leaves the id empty, but the
            // action is still returned.
            action.taskId = integerOf(object->value(QLatin1String("taskID")));
        }
    } else {
        bool ok = false;
        // "c42" gives complete with id 42. A word such as "close" also counts as complete, but
        // "lose" is no number, so the id stays empty and handleTap treats the tap as a plain one.
        const qint64 v = id.mid(1).toLongLong(&ok);
        if (ok) {
            action.taskId = v;
        }
    }
    return action;
}

NotificationTaps::NotificationTaps(Options options) : _options(std::move(options)) {}

// Creates a handler with empty options on first use, so callers get one even if setInstance was
// never called. The reference is valid only while the slot keeps that object.
NotificationTaps& NotificationTaps::instance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_shared<NotificationTaps>(Options{});
    }
    return *slot;
}

// Hands back the previous handler, so a caller can put it back later. Passing null makes the next
// instance() call create a fresh one.
std::shared_ptr<NotificationTaps> NotificationTaps::setInstance(
    std::shared_ptr<NotificationTaps> taps) {
    return std::exchange(instanceSlot(), std::move(taps));
}

void NotificationTaps::attachTo(NotificationsService& service) {
    // The service holds only a weak reference, so it does not keep this object alive and a tap
    // after its end does nothing. The object must already be owned by a shared_ptr, or the weak
    // reference is empty from the start.
    std::weak_ptr<NotificationTaps> weak = weak_from_this();
    service.setTapHandler([weak](const NotificationResponse& response) {
        if (auto self = weak.lock()) {
            self->onTap(response);
        }
    });
}

std::shared_ptr<ReviewService> NotificationTaps::review() const {
    if (_options.review) {
        return _options.review();
    }
    return ReviewService::sharedInstance();
}

// Callers ask again after a wait, since the UI may come or go while they are suspended.
bool NotificationTaps::uiRuns() const {
    return _navigation && _navigation->hasNavigator();
}

void NotificationTaps::onTap(const NotificationResponse& response) {
    // handleTap takes the response by value, so the work can go on after the caller's reference
    // has ended.
    async::fireAndForget(handleTap(response), QStringLiteral("notification tap"));
}

QCoro::Task<void> NotificationTaps::handleTap(NotificationResponse response) {
    // Keeps this object alive until the coroutine ends, even if setInstance replaces it during a
    // wait. The other long-running members do the same.
    auto self = shared_from_this();
    const std::optional<TaskAction> action = parseTaskAction(response.actionId, response.payload);
    // An action without a usable id is not dropped: the tap goes on to the payload below and opens
    // a page.
    if (action && action->taskId) {
        if (action->complete) {
            QCoro::Task<void> completing = completeTaskFromNotification(*action->taskId);
            co_await std::move(completing);
        } else if (action->remove) {
            QCoro::Task<void> deleting = deleteTaskFromNotification(*action->taskId);
            co_await std::move(deleting);
        }
        co_return;
    }
    if (response.payload && !response.payload->isEmpty()) {
        QCoro::Task<void> routing = routePayload(*response.payload);
        co_await std::move(routing);
    }
}

QCoro::Task<void> NotificationTaps::routeLaunchDetails(
    std::shared_ptr<LocalNotifications> platform) {
    auto self = shared_from_this();
    if (!platform) {
        co_return;
    }
    std::optional<NotificationLaunchDetails> details;
    try {
        QCoro::Task<std::optional<NotificationLaunchDetails>> reading = platform->launchDetails();
        details = co_await std::move(reading);
    } catch (...) {
        // A platform that cannot tell how the program was started is treated as an ordinary start:
        // the details stay empty and nothing is routed.
        debugPrint(QStringLiteral("[notifications] launch details: ") +
                   describe(std::current_exception()));
    }
    // All three are needed: the details, a start caused by the notification, and a response to
    // route.
    if (details && details->didLaunchApp && details->response) {
        QCoro::Task<void> handling = handleTap(*details->response);
        co_await std::move(handling);
    }
}

QCoro::Task<void> NotificationTaps::routePayload(QString payload) {
    const std::optional<QJsonObject> object = decodeObject(payload);
    if (!object || object->contains(QLatin1String("collaborate_id"))) {
        // Not a payload of ours (or a shared item's): the shared-items page decides.
        QCoro::Task<void> opening = openCollaborateFromPayload(payload);
        co_await std::move(opening);
        co_return;
    }
    const QJsonValue taskId = object->value(QLatin1String("taskID"));
    const int index = indexOf(object->value(QLatin1String("index")));
    // Checked after the shared-item branch, which makes its own check once its document has been
    // read.
    if (!uiRuns()) {
        co_return;
    }
    switch (index) {
        case 0:
            // A task reminder whose task had no row id carries null here; it still opens the tasks
            // page but is not counted for the review.
            if (!taskId.isUndefined() && !taskId.isNull()) {
                if (auto r = review()) {
                    async::fireAndForget(r->noteReminderOpened(), QStringLiteral("review"));
                }
            }
            // Without a readable id the page opens with no task highlighted.
            _navigation->openTasks(integerOf(taskId));
            break;
        case 1:
            _navigation->openNotes();
            break;
        case 2:
            _navigation->openLists(integerOf(object->value(QLatin1String("listID"))));
            break;
        case 3:
            _navigation->openEvents();
            break;
        // An index outside 0 to 3 opens nothing.
        default:
            break;
    }
}

// Ends on one of three pages. The item stays empty when the payload is unreadable, has no id, no
// reader is set, the document is missing or the read throws, and each of these leads to the list
// of shared items.
QCoro::Task<void> NotificationTaps::openCollaborateFromPayload(std::optional<QString> payload) {
    auto self = shared_from_this();
    std::optional<CollaborateModel> item;
    try {
        const std::optional<QJsonObject> object = decodeObject(payload);
        const QString id =
            object ? object->value(QLatin1String("collaborate_id")).toString() : QString();
        if (!id.isEmpty() && _options.readCollaboration) {
            QCoro::Task<std::optional<QVariantMap>> reading = _options.readCollaboration(id);
            const std::optional<QVariantMap> data = co_await std::move(reading);
            if (data) {
                item = CollaborateModel::fromFirestore(id, *data);
            }
        }
    } catch (...) {
        debugPrint(QStringLiteral("[notifications] shared item: ") +
                   describe(std::current_exception()));
        item.reset();
    }
    // Asked only after the read, because the navigator may have appeared or gone while it ran.
    if (!uiRuns()) {
        co_return;
    }
    if (!item) {
        _navigation->openSharedItems();
    } else if (item->type == CollaborateType::note) {
        _navigation->openSharedNote(*item);
    } else {
        _navigation->openSharedDetail(*item);
    }
}

QCoro::Task<void> NotificationTaps::completeTaskFromNotification(qint64 taskId) {
    auto self = shared_from_this();
    // Counted once per tap, before it is known whether the UI or the database path will do the
    // work, and not waited for.
    if (auto r = review()) {
        async::fireAndForget(r->countCompletionOnly(), QStringLiteral("review"));
    }
    bool done = false;
    if (uiRuns() && _owner) {
        try {
            if (std::optional<TaskModel> task = _owner->taskById(taskId)) {
                TaskModel finished = task->copyWith({.isdone = QStringLiteral("true")});
                // A repeating task is finished for today only: the day is recorded in the
                // statistics and the in-memory copy shows it as done. A task that does not repeat
                // goes through the owner's normal update.
                if (task->isRepeating()) {
                    QCoro::Task<void> marking = markTaskDoneToday(*task);
                    co_await std::move(marking);
                    _owner->updateInMemory(finished);
                } else {
                    QCoro::Task<void> updating = _owner->updateTask(finished);
                    co_await std::move(updating);
                }
                // Set only after the work has succeeded. An unknown task or an exception leaves it
                // false, and the database path below then runs. If today was already recorded by
                // then, markTaskDoneToday finds that row and does not add a second one.
                done = true;
            }
        } catch (...) {
            debugPrint(QStringLiteral("[notifications] completing task %1: %2")
                           .arg(taskId)
                           .arg(describe(std::current_exception())));
        }
    }
    if (!done) {
        QCoro::Task<void> completing = completeFromDatabase(taskId);
        co_await std::move(completing);
    }
}

QCoro::Task<void> NotificationTaps::completeFromDatabase(qint64 taskId) {
    try {
        QCoro::Task<std::optional<TaskModel>> loading = loadTask(taskId);
        const std::optional<TaskModel> task = co_await std::move(loading);
        // Even when the list has no such task, the row is marked by its id, which needs no loaded
        // model.
        if (!task) {
            debugPrint(QStringLiteral("[notifications] no task %1 to complete").arg(taskId));
            QCoro::Task<void> marking = TaskDatabase::isDone(taskId, QStringLiteral("true"));
            co_await std::move(marking);
        } else {
            QCoro::Task<void> marking = markTaskDoneToday(*task);
            co_await std::move(marking);
        }
    } catch (...) {
        // This is the last fallback, so the failure is printed and goes no further.
        debugPrint(QStringLiteral("[notifications] completing task %1: %2")
                       .arg(taskId)
                       .arg(describe(std::current_exception())));
    }
}

QCoro::Task<void> NotificationTaps::deleteTaskFromNotification(qint64 taskId) {
    auto self = shared_from_this();
    bool done = false;
    if (uiRuns() && _owner) {
        try {
            if (std::optional<TaskModel> task = _owner->taskById(taskId)) {
                QCoro::Task<void> deleting = _owner->deleteTaskNow(*task);
                co_await std::move(deleting);
                // Reached only if the owner's deletion did not throw; otherwise the rows are
                // deleted directly below.
                done = true;
            }
        } catch (...) {
            debugPrint(QStringLiteral("[notifications] deleting task %1: %2")
                           .arg(taskId)
                           .arg(describe(std::current_exception())));
        }
    }
    if (!done) {
        try {
            QCoro::Task<void> deleting = deleteTaskRows(taskId);
            co_await std::move(deleting);
        } catch (...) {
            debugPrint(QStringLiteral("[notifications] deleting task %1: %2")
                           .arg(taskId)
                           .arg(describe(std::current_exception())));
        }
    }
}

// A plain task gets its own row marked. A repeating one keeps its row open and gets one statistics
// row for the day instead, so that it comes up again on its next day.
QCoro::Task<void> NotificationTaps::markTaskDoneToday(TaskModel task) {
    if (!task.isRepeating()) {
        if (task.id) {
            QCoro::Task<void> marking = TaskDatabase::isDone(*task.id, QStringLiteral("true"));
            co_await std::move(marking);
        }
        co_return;
    }
    // Read before the first wait, so a tap just before midnight counts for the day it was made on.
    const DateTime now = DateTime::now();
    QCoro::Task<QList<TaskStatsModel>> reading = TaskStatsDatabase::getTaskStats(task);
    const QList<TaskStatsModel> rows = co_await std::move(reading);
    const TaskStatsModel* today = nullptr;
    for (const TaskStatsModel& row : rows) {
        // The stored time is moved to local time before the days are compared. At two hours ahead
        // of UTC, a row from 22:30 UTC belongs to the next local day.
        if (isSameDay(row.date.toLocal(), now)) {
            today = &row;
            break;
        }
    }
    // Inserts only if the day has no row yet, so completing the same task twice in a day updates
    // the existing row.
    if (!today) {
        TaskStatsModel row{
            .date = now, .isdoneToday = QStringLiteral("true"), .taskId = task.id.value_or(0)};
        QCoro::Task<qint64> inserting = TaskStatsDatabase::createTaskStats(row);
        co_await std::move(inserting);
    } else {
        QCoro::Task<void> marking = TaskStatsDatabase::isDoneToday(*today, QStringLiteral("true"));
        co_await std::move(marking);
    }
    // Comes last, so the reminders are set again only after the day's completion has been stored;
    // if storing it throws, they stay as they were.
    QCoro::Task<void> arming = RepeatReminders::rearm(task, true);
    co_await std::move(arming);
}

QCoro::Task<std::optional<TaskModel>> NotificationTaps::loadTask(qint64 id) {
    QCoro::Task<QList<TaskModel>> reading = TaskDatabase::getTasks();
    const QList<TaskModel> tasks = co_await std::move(reading);
    for (const TaskModel& task : tasks) {
        // The model's id is optional, and an empty one never equals a number, so unsaved tasks are
        // passed over.
        if (task.id == id) {
            co_return task;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<void> NotificationTaps::deleteTaskRows(qint64 id) {
    // Known first, so that its reminder does not outlive it.
    QCoro::Task<std::optional<TaskModel>> loading = loadTask(id);
    const std::optional<TaskModel> task = co_await std::move(loading);
    // Steps and statistics go before the task itself, so an exception on the way leaves the task
    // row in place and does not orphan them.
    QCoro::Task<void> steps = StepDatabase::deleteAll(id);
    co_await std::move(steps);
    QCoro::Task<bool> stats = TaskStatsDatabase::deleteAll(id);
    co_await std::move(stats);
    QCoro::Task<bool> row = TaskDatabase::deleteItem(id);
    co_await std::move(row);
    // Reminders are found by firestoreID, which only the loaded task can supply. Without it the
    // rows are still deleted, but no reminder is cancelled.
    if (task) {
        QCoro::Task<void> cancelling =
            NotificationsService::instance().cancelFor(task->firestoreID);
        co_await std::move(cancelling);
        QCoro::Task<void> forgetting = RepeatReminders::forget(task->firestoreID);
        co_await std::move(forgetting);
    }
}

}  // namespace brevola

/*
 * Turns a record key and an instant into a desktop notification and keeps its id in the
 * preferences, so that it can be found again. scheduleFor() is the full path: it cancels what the
 * key had, derives an id from the key, arms through schedule() and arm(), then stores the id.
 * schedule() runs init() itself, and _platform stays null until that succeeds; without it arm()
 * throws, while cancel() and isPending() simply return. Several coroutines call shared_from_this()
 * to outlive their waits, so the service must be owned by a shared_ptr.
 */
#include "services/notifications_service.h"

#include "base/async/fire_and_forget.h"
#include "services/crash_reporter.h"
#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"

#include <QPointer>

namespace brevola {
namespace {

std::shared_ptr<NotificationsService>& instanceSlot() {
    static std::shared_ptr<NotificationsService> slot;
    return slot;
}

// Rounds down, where plain division would round towards zero: 1'999'999 gives 1, while -1 gives
// -((1 + 999'999) / 1'000'000) = -1 and not 0.
qint64 floorSeconds(std::int64_t us) {
    return us >= 0 ? us / 1'000'000 : -((-us + 999'999) / 1'000'000);
}

}  // namespace

NotificationsService::NotificationsService(Options options) : _options(std::move(options)) {}

NotificationsService& NotificationsService::instance() {
    return *sharedInstance();
}

std::shared_ptr<NotificationsService> NotificationsService::sharedInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_shared<NotificationsService>(Options{});
    }
    return slot;
}

// Hands back the previous instance, so a caller can put it back later. Passing null empties the
// slot, and the next sharedInstance() makes a default one.
std::shared_ptr<NotificationsService> NotificationsService::setInstance(
    std::shared_ptr<NotificationsService> service) {
    return std::exchange(instanceSlot(), std::move(service));
}

// A missing getter and a getter that returns null both fall back to the shared preferences. The
// lookup runs on each call, so a getter may return a different service later.
std::shared_ptr<SharedPreferencesService> NotificationsService::preferences() const {
    if (_options.prefs) {
        if (auto p = _options.prefs()) {
            return p;
        }
    }
    return sharedPrefs();
}

// A supplied handler replaces the crash reporter rather than adding to it. Nothing is awaited
// here, so the coroutines can call this from a catch block, where co_await is not allowed.
void NotificationsService::report(std::exception_ptr error, const QString& context) const {
    if (_options.reportFailure) {
        _options.reportFailure(error, context);
        return;
    }
    async::fireAndForget(CrashReporter::recordError(error, std::nullopt, context));
}

QCoro::Task<void> NotificationsService::init() {
    if (_initialized) {
        co_return;
    }
    // Set first: a failed initialisation is not tried again.
    _initialized = true;
    // Instants are absolute (DateTime keeps microseconds since the epoch), so no time-zone
    // database needs loading here.
    std::shared_ptr<LocalNotifications> platform =
        _options.platform ? _options.platform() : nullptr;
    if (!platform) {
        throw NotificationError(QStringLiteral("no_plugin"),
                                QStringLiteral("no notification plug-in is installed"));
    }
    NotificationSettings settings{QLatin1String(kAppName), QLatin1String(kAppUserModelId),
                                  QLatin1String(kActivatorGuid), std::nullopt};
    // The handler holds the service weakly: a tap that arrives after the service is gone is
    // dropped, and the handler does not keep the service alive.
    std::weak_ptr<NotificationsService> weak = weak_from_this();
    LocalNotifications::TapHandler handler = [weak](const NotificationResponse& response) {
        if (auto self = weak.lock()) {
            self->onTap(response);
        }
    };
    QCoro::Task<void> initializing = platform->initialize(settings, std::move(handler));
    co_await std::move(initializing);
    // Set only after initialize() has finished. If that throws, _platform stays null while
    // _initialized stays true, so later schedule() calls pass init() at once and, for a future
    // date, end as failed through arm().
    _platform = std::move(platform);
}

// Reads _tapHandler at the moment of the tap, so setTapHandler() works before or after init();
// with none set the tap is dropped.
void NotificationsService::onTap(const NotificationResponse& response) const {
    if (_tapHandler) {
        _tapHandler(response);
    }
}

QCoro::Task<ReminderResult> NotificationsService::scheduleFor(DateTime when, QString key,
                                                              NotificationPayload payload,
                                                              QString title,
                                                              std::optional<QString> body,
                                                              std::optional<qint64> taskId) {
    auto self = shared_from_this();
    // The old reminder must go first: the id depends only on the key, so cancelling after arming
    // would remove the new one.
    QCoro::Task<void> cancelling = cancelFor(key);
    co_await std::move(cancelling);
    const int id = reminderIdFor(key);
    QCoro::Task<ReminderResult> arming =
        schedule(when, std::move(body), id, std::move(payload), taskId, std::move(title));
    const ReminderResult result = co_await std::move(arming);
    // The id is stored only for an armed reminder. A storage failure is reported but does not
    // change the result.
    if (result == ReminderResult::scheduled || result == ReminderResult::scheduledInexact) {
        try {
            QCoro::Task<bool> storing = prefs().setInt(prefkeys::reminderId(key), id);
            co_await std::move(storing);
        } catch (...) {
            // The reminder is armed; without its id it cannot be cancelled by key later.
            report(std::current_exception(), QStringLiteral("store reminder id"));
        }
    }
    co_return result;
}

QCoro::Task<void> NotificationsService::arm(NotificationRequest request, qint64 fireAtSecs) {
    if (!_platform) {
        throw NotificationError(QStringLiteral("not_initialized"),
                                QStringLiteral("local notifications are not initialised"));
    }
    auto platform = _platform;
    QCoro::Task<void> scheduling = platform->zonedSchedule(std::move(request), fireAtSecs);
    co_await std::move(scheduling);
}

QCoro::Task<ReminderResult> NotificationsService::schedule(DateTime when,
                                                           std::optional<QString> body, int id,
                                                           NotificationPayload payload,
                                                           std::optional<qint64> taskId,
                                                           QString title) {
    Q_UNUSED(taskId);  // only other platforms' per-notification details read it
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        QCoro::Task<void> initializing = init();
        co_await std::move(initializing);
    } catch (...) {
        // Reported once by the start-up step; the arming below then fails on its own.
    }
    // Checked after the wait for init(), so the time spent there counts. An instant equal to now
    // is past as well.
    if (!when.isAfter(DateTime::now())) {
        co_return ReminderResult::pastDate;
    }
    NotificationRequest request{id, std::move(title), std::move(body), encodePayload(payload)};
    const qint64 fireAt = floorSeconds(when.microsecondsSinceEpoch());
    bool inexactNeeded = false;
    try {
        QCoro::Task<void> arming = arm(request, fireAt);
        co_await std::move(arming);
        co_return ReminderResult::scheduled;
    } catch (const NotificationError& e) {
        if (e.code == QLatin1String("exact_alarms_not_permitted")) {
            // C++ forbids co_await inside a handler, so this only sets a flag and the second
            // attempt runs after the try block.
            inexactNeeded = true;
        } else {
            failure = std::current_exception();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!inexactNeeded) {
        report(failure, QStringLiteral("schedule reminder"));
        co_return ReminderResult::failed;
    }
    try {
        QCoro::Task<void> arming = arm(request, fireAt);
        co_await std::move(arming);
        co_return ReminderResult::scheduledInexact;
    } catch (...) {
        report(std::current_exception(), QStringLiteral("schedule reminder (inexact fallback)"));
    }
    co_return ReminderResult::failed;
}

std::optional<int> NotificationsService::storedReminderId(const QString& key) const {
    return storedReminderIdIn(prefs(), key);
}

std::optional<int> NotificationsService::storedReminderIdIn(const SharedPreferencesService& p,
                                                            const QString& key) {
    // Ids are 31-bit and non-negative; anything else under a key is not one of ours.
    const auto asId = [](std::optional<qint64> v) -> std::optional<int> {
        if (v && *v >= 0 && *v <= 0x7FFFFFFF) {
            return static_cast<int>(*v);
        }
        return std::nullopt;
    };
    // The reminder key wins; the bare key is read only when that gives no valid id and the key is
    // not one of the program's own. A stored -1 or 2147483648 counts as no id, while 0 is valid.
    if (auto id = asId(p.getInt(prefkeys::reminderId(key)))) {
        return id;
    }
    return prefkeys::isProgramKey(key) ? std::nullopt : asId(p.getInt(key));
}

// Removes both forms, although the lookup stops at the first valid one: a bare-key id left behind
// would be found by the next storedReminderId().
QCoro::Task<void> NotificationsService::forgetReminderId(QString key) {
    auto self = shared_from_this();
    SharedPreferencesService& p = prefs();
    if (p.containsKey(prefkeys::reminderId(key))) {
        QCoro::Task<bool> removing = p.remove(prefkeys::reminderId(key));
        co_await std::move(removing);
    }
    // The older bare-key form, only where it cannot be a preference of the program's own.
    if (!prefkeys::isProgramKey(key) && p.getInt(key)) {
        QCoro::Task<bool> removing = p.remove(key);
        co_await std::move(removing);
    }
}

QCoro::Task<void> NotificationsService::cancelFor(QString key) {
    auto self = shared_from_this();
    const std::optional<int> id = storedReminderId(key);
    if (!id) {
        co_return;
    }
    QCoro::Task<void> cancelling = cancel(*id);
    co_await std::move(cancelling);
    QCoro::Task<void> forgetting = forgetReminderId(key);
    co_await std::move(forgetting);
}

QCoro::Task<void> NotificationsService::cancel(int id) {
    auto platform = _platform;
    if (!platform) {
        co_return;
    }
    try {
        QCoro::Task<void> cancelling = platform->cancel(id);
        co_await std::move(cancelling);
    } catch (...) {
        // Ignored: the reminder is forgotten either way.
    }
}

QCoro::Task<bool> NotificationsService::isPending(int id) {
    auto platform = _platform;
    if (!platform) {
        co_return false;
    }
    try {
        QCoro::Task<QList<PendingNotification>> listing = platform->pendingNotificationRequests();
        const QList<PendingNotification> pending = co_await std::move(listing);
        for (const PendingNotification& p : pending) {
            if (p.request.id == id) {
                co_return true;
            }
        }
    } catch (...) {
    }
    co_return false;
}

QCoro::Task<void> NotificationsService::requestPermissions() {
    co_return;
}

int NotificationsService::reminderIdFor(const QString& key) {
    // FNV-1a over the UTF-8 bytes: the same in every run (unlike qHash, which is seeded).
    const QByteArray bytes = key.toUtf8();
    quint32 hash = 2166136261u;
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up from being sign-extended into the high bits where char
        // is signed.
        hash ^= static_cast<quint8>(c);
        hash *= 16777619u;
    }
    // Clears the top bit, so the id is never negative and fits the range storedReminderIdIn()
    // accepts. An empty key keeps the start value 0x811C9DC5 and gives 0x011C9DC5.
    return static_cast<int>(hash & 0x7FFFFFFFu);
}

}  // namespace brevola

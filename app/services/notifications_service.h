#pragma once
// Arms the reminders of tasks, lists, notes and events as desktop notifications, remembers the
// notification id of each record's reminder in the preferences, and cancels and queries them.
// One process-wide instance; arming never throws to its caller: every outcome is a
// ReminderResult and a failure is also reported to the crash reporter.

#include "base/date_time.h"
#include "platform/services/notifications.h"
#include "services/notification_payload.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace brevola {

class SharedPreferencesService;

enum class ReminderResult { scheduled, scheduledInexact, pastDate, failed };

class NotificationsService : public std::enable_shared_from_this<NotificationsService> {
public:
    struct Options {
        // The platform handle, looked up at init (the host's plug-ins install it after the
        // app's entry point has run).
        std::function<std::shared_ptr<LocalNotifications>()> platform{};
        std::function<std::shared_ptr<SharedPreferencesService>()> prefs{};  // none: sharedPrefs()
        // Where failures go; none: the crash reporter.
        std::function<void(std::exception_ptr, QString context)> reportFailure{};
    };

    static constexpr const char* kAppName = "Brevola";
    static constexpr const char* kAppUserModelId = "com.dorvekin.brevola";
    static constexpr const char* kActivatorGuid = "5b8e2a31-7c4d-4f0e-9a16-d3b2c8e41f07";

    explicit NotificationsService(Options options);

    // The process-wide instance (made on first use with the defaults; the app scope and tests
    // install their own).
    static NotificationsService& instance();
    static std::shared_ptr<NotificationsService> sharedInstance();
    static std::shared_ptr<NotificationsService> setInstance(
        std::shared_ptr<NotificationsService> service);

    // Once per process, marked done before it waits: connects the platform with the program's
    // identity and the tap handler. Fails when the platform fails (or is missing).
    QCoro::Task<void> init();
    bool isInitialized() const { return _initialized; }

    // The handler of taps while the program runs (the tap router installs it).
    using TapHandler = std::function<void(const NotificationResponse&)>;
    void setTapHandler(TapHandler handler) { _tapHandler = std::move(handler); }

    // Cancels the reminder stored for the key, arms one at `when` (local) and stores its id.
    QCoro::Task<ReminderResult> scheduleFor(DateTime when, QString key, NotificationPayload payload,
                                            QString title,
                                            std::optional<QString> body = std::nullopt,
                                            std::optional<qint64> taskId = std::nullopt);
    QCoro::Task<ReminderResult> schedule(DateTime when, std::optional<QString> body, int id,
                                         NotificationPayload payload, std::optional<qint64> taskId,
                                         QString title);
    // Cancels the reminder whose id is stored under the key and forgets the id; platform
    // errors are ignored.
    QCoro::Task<void> cancelFor(QString key);
    // Cancels one notification by id; platform errors are ignored.
    QCoro::Task<void> cancel(int id);
    // Whether a notification with the id still waits; false on any error.
    QCoro::Task<bool> isPending(int id);
    // Nothing to ask on the desktop: completes at once and never fails.
    QCoro::Task<void> requestPermissions();

    // A stable 31-bit non-negative id for a record key.
    static int reminderIdFor(const QString& key);

    // The reminder id stored for a record key (also read from the older bare-key form), and
    // its removal. Everything that reads or drops a record's reminder id goes through these.
    std::optional<int> storedReminderId(const QString& key) const;
    static std::optional<int> storedReminderIdIn(const SharedPreferencesService& prefs,
                                                 const QString& key);
    QCoro::Task<void> forgetReminderId(QString key);

    // The platform handle (null before init or without a plug-in): cancel by id, launch
    // details.
    std::shared_ptr<LocalNotifications> platform() const { return _platform; }

    // The preference service the reminders are kept in.
    std::shared_ptr<SharedPreferencesService> preferences() const;

private:
    SharedPreferencesService& prefs() const { return *preferences(); }
    void report(std::exception_ptr error, const QString& context) const;
    QCoro::Task<void> arm(NotificationRequest request, qint64 fireAtSecs);
    void onTap(const NotificationResponse& response) const;

    Options _options;
    bool _initialized = false;
    std::shared_ptr<LocalNotifications> _platform;
    TapHandler _tapHandler;
};

}  // namespace brevola

#pragma once
// Desktop notifications as the app sees them: shown now or armed for an absolute instant, each
// under an integer id with a title, an optional body and a payload text that a tap hands back.
// Armed ones can be cancelled by id and listed while they wait; the launch details tell which
// notification started the program, if any.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace brevola {

// What identifies the program towards the notification service (given once).
struct NotificationSettings {
    QString appName;
    QString appUserModelId;
    QString activatorGuid;
    std::optional<QString> iconPath;
};

struct NotificationRequest {
    int id = 0;
    QString title;
    std::optional<QString> body;
    QString payload;

    friend bool operator==(const NotificationRequest&, const NotificationRequest&) = default;
};

// An armed notification that has not been shown yet.
struct PendingNotification {
    NotificationRequest request;
    qint64 fireAtSecsSinceEpoch = 0;

    friend bool operator==(const PendingNotification&, const PendingNotification&) = default;
};

// A tap on a shown notification: its id, the action chosen (none for the notification
// itself) and the payload it carried.
struct NotificationResponse {
    int id = 0;
    std::optional<QString> actionId;
    std::optional<QString> payload;

    friend bool operator==(const NotificationResponse&, const NotificationResponse&) = default;
};

struct NotificationLaunchDetails {
    bool didLaunchApp = false;
    std::optional<NotificationResponse> response;
};

// A failure of the notification platform; `code` tells kinds apart ("not_initialized",
// "past_instant", "no_server", ...).
class NotificationError : public std::runtime_error {
public:
    NotificationError(QString errorCode, const QString& message)
        : std::runtime_error(message.toStdString()), code(std::move(errorCode)) {}
    QString code;
};

class LocalNotifications {
public:
    using TapHandler = std::function<void(const NotificationResponse&)>;

    virtual ~LocalNotifications() = default;

    // Connects to the platform and installs the handler for taps while the program runs.
    // Every other call fails with "not_initialized" before it.
    virtual QCoro::Task<void> initialize(NotificationSettings settings, TapHandler onTap) = 0;
    virtual QCoro::Task<void> show(NotificationRequest request) = 0;
    // Arms a one-off notification at whole seconds since the epoch; an id already armed is
    // replaced. An instant before the present second fails with "past_instant".
    virtual QCoro::Task<void> zonedSchedule(NotificationRequest request,
                                            qint64 fireAtSecsSinceEpoch) = 0;
    // Forgets an armed notification and closes it when it is showing; an unknown id is no
    // error.
    virtual QCoro::Task<void> cancel(int id) = 0;
    virtual QCoro::Task<QList<PendingNotification>> pendingNotificationRequests() = 0;
    virtual QCoro::Task<std::optional<NotificationLaunchDetails>> launchDetails() = 0;
};

}  // namespace brevola

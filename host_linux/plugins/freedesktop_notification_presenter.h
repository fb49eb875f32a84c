#pragma once
// Notifications through the desktop's notification server (org.freedesktop.Notifications on
// the session bus): Notify with the title as summary and the body, CloseNotification, and the
// server's ActionInvoked and NotificationClosed signals. Every call is asynchronous, so a
// missing or slow server never blocks the event loop.

#include "platform/services/notification_presenter.h"

#include <QDBusAbstractInterface>
#include <QDBusConnection>

#include <memory>

namespace brevola::host {

// The server's interface; its signals are connected to D-Bus when someone connects to them.
class FreedesktopNotificationsInterface : public QDBusAbstractInterface {
    Q_OBJECT
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kInterface = "org.freedesktop.Notifications";

    FreedesktopNotificationsInterface(const QDBusConnection& connection, QObject* parent);

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);
};

class FreedesktopNotificationPresenter : public NotificationPresenter {
    Q_OBJECT
public:
    FreedesktopNotificationPresenter(QString appName, QDBusConnection connection);
    ~FreedesktopNotificationPresenter() override;

    QCoro::Task<quint32> present(QString title, std::optional<QString> body) override;
    QCoro::Task<void> close(quint32 handle) override;

    // "&", "<" and ">" as entities: texts are shown as typed on a server that reads markup.
    static QString escapeMarkup(const QString& text);

private:
    QCoro::Task<bool> serverReadsMarkup();

    QString _appName;
    QDBusConnection _connection;
    FreedesktopNotificationsInterface* _interface;
    std::optional<bool> _bodyMarkup;
};

}  // namespace brevola::host

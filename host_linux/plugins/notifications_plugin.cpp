#include "notifications_plugin.h"

#include "base/session_bus.h"
#include "base/standard_paths.h"
#include "freedesktop_notification_presenter.h"
#include "platform/services/scheduled_notifications.h"

#include <QDir>

namespace brevola::host {

namespace {

// The session bus, or without one a connection that is not connected: its calls fail at once
// ("no_server") instead of the bus library starting or awaiting a bus of its own.
QDBusConnection sessionBusIfReachable() {
    if (sessionBusReachable())
        return QDBusConnection::sessionBus();
    return QDBusConnection(QStringLiteral("brevola-no-session-bus"));
}

}  // namespace

// The folder is looked up when the app initialises the notifications, not at registration.
NotificationsPlugin::NotificationsPlugin(engine::PluginRegistrar* registrar)
    : NotificationsPlugin(registrar, sessionBusIfReachable(),
                          std::function<QString()>(&StandardPaths::applicationSupport)) {}

NotificationsPlugin::NotificationsPlugin(engine::PluginRegistrar* registrar, QDBusConnection bus,
                                         QString storeFolder)
    : NotificationsPlugin(registrar, std::move(bus),
                          std::function<QString()>([storeFolder] { return storeFolder; })) {}

NotificationsPlugin::NotificationsPlugin(engine::PluginRegistrar* registrar, QDBusConnection bus,
                                         std::function<QString()> storeFolder) {
    ScheduledNotifications::Options options;
    options.storePathProvider = [storeFolder] {
        return QDir(storeFolder()).filePath(QLatin1String(PendingNotificationStore::kFileName));
    };
    options.presenter =
        std::make_shared<FreedesktopNotificationPresenter>(QLatin1String(kAppName), bus);
    _notifications = std::make_shared<ScheduledNotifications>(std::move(options));
    if (registrar) {
        registrar->services().provide<LocalNotifications>(_notifications);
    }
}

NotificationsPlugin::~NotificationsPlugin() = default;

}  // namespace brevola::host

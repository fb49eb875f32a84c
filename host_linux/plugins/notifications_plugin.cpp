#include "notifications_plugin.h"

#include "base/standard_paths.h"
#include "freedesktop_notification_presenter.h"
#include "platform/services/scheduled_notifications.h"

#include <QDir>

namespace brevola::host {

// The folder is looked up when the app initialises the notifications, not at registration.
NotificationsPlugin::NotificationsPlugin(engine::PluginRegistrar* registrar)
    : NotificationsPlugin(registrar, QDBusConnection::sessionBus(),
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

#include "notifications_plugin.h"

#include "base/standard_paths.h"
#include "freedesktop_notification_presenter.h"
#include "platform/services/scheduled_notifications.h"

#include <QDir>

namespace brevola::host {

NotificationsPlugin::NotificationsPlugin(engine::PluginRegistrar* registrar)
    : NotificationsPlugin(registrar, QDBusConnection::sessionBus(),
                          StandardPaths::applicationSupport()) {}

NotificationsPlugin::NotificationsPlugin(engine::PluginRegistrar* registrar, QDBusConnection bus,
                                         QString storeFolder) {
    ScheduledNotifications::Options options;
    options.storePath =
        QDir(storeFolder).filePath(QLatin1String(PendingNotificationStore::kFileName));
    options.presenter =
        std::make_shared<FreedesktopNotificationPresenter>(QLatin1String(kAppName), bus);
    _notifications = std::make_shared<ScheduledNotifications>(std::move(options));
    if (registrar) {
        registrar->services().provide<LocalNotifications>(_notifications);
    }
}

NotificationsPlugin::~NotificationsPlugin() = default;

}  // namespace brevola::host

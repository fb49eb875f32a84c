#pragma once
// Installs the desktop notifications (LocalNotifications) for the app: armed reminders kept in
// the application-support folder and shown through the session bus's notification server.

#include "brevola/engine/plugin_registrar.h"

#include <QDBusConnection>

#include <functional>
#include <memory>

namespace brevola {
class ScheduledNotifications;
}

namespace brevola::host {

class NotificationsPlugin {
public:
    static constexpr const char* kPluginName = "brevola_notifications";
    static constexpr const char* kAppName = "Brevola";

    explicit NotificationsPlugin(engine::PluginRegistrar* registrar);
    // Tests hand their own bus and folder.
    NotificationsPlugin(engine::PluginRegistrar* registrar, QDBusConnection bus,
                        QString storeFolder);
    ~NotificationsPlugin();

    std::shared_ptr<ScheduledNotifications> notifications() const { return _notifications; }

private:
    NotificationsPlugin(engine::PluginRegistrar* registrar, QDBusConnection bus,
                        std::function<QString()> storeFolder);

    std::shared_ptr<ScheduledNotifications> _notifications;
};

}  // namespace brevola::host

/*
 * Holds the guard that makes calls fail with "not_initialized" until initialize() has succeeded.
 */
#include "platform/fakes/fake_local_notifications.h"

namespace brevola {

void FakeLocalNotifications::check() const {
    if (!initialized) {
        throw NotificationError(QStringLiteral("not_initialized"),
                                QStringLiteral("not initialised"));
    }
}

}  // namespace brevola

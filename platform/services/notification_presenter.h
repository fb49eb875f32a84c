#pragma once
// The wire to the desktop's notification server: put one notification on screen, take it off,
// and hear when the user activates or dismisses it. `ScheduledNotifications` builds the armed
// reminders on top of it; the Linux host speaks the freedesktop protocol over D-Bus.

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace brevola {

class NotificationPresenter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~NotificationPresenter() override = default;

    // Shows a notification whose one action is activating it; returns the server's handle for
    // it. Fails with NotificationError when the server does not take it.
    virtual QCoro::Task<quint32> present(QString title, std::optional<QString> body) = 0;
    // Takes a shown notification off the screen; an unknown handle is no error.
    virtual QCoro::Task<void> close(quint32 handle) = 0;

Q_SIGNALS:
    // `actionKey` is "default" for a click on the notification itself.
    void activated(quint32 handle, const QString& actionKey);
    void closed(quint32 handle);
};

}  // namespace brevola

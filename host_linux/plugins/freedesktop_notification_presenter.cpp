/*
 * Shows and closes desktop notifications over D-Bus and passes the server's signals on as the
 * presenter's own. present() first learns through serverReadsMarkup() whether the body must be
 * escaped, then sends Notify and returns the server's id, the number that close() takes and that
 * activated and closed report. A coroutine here can outlive the presenter, so one that needs a
 * member after a wait checks a QPointer first.
 */
#include "freedesktop_notification_presenter.h"

#include "platform/services/notifications.h"

#include <qcoro/qcorodbuspendingcall.h>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

namespace brevola::host {
namespace {

// Four error types count as nobody answering and become no_server; the rest become notify_failed.
// The D-Bus error name leads the message, so the exact cause stays readable.
NotificationError errorOf(const QDBusError& error) {
    const bool noServer =
        error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::NoReply ||
        error.type() == QDBusError::Disconnected || error.type() == QDBusError::NoServer;
    return NotificationError(
        noServer ? QStringLiteral("no_server") : QStringLiteral("notify_failed"),
        error.name() + QStringLiteral(": ") + error.message());
}

}  // namespace

FreedesktopNotificationsInterface::FreedesktopNotificationsInterface(
    const QDBusConnection& connection, QObject* parent)
    : QDBusAbstractInterface(QLatin1String(kService), QLatin1String(kPath), kInterface, connection,
                             parent) {}

// The interface is built from the member, since the parameter has been moved from by then; this
// relies on _connection being declared before _interface. As a child of the presenter, the
// interface is deleted with it.
FreedesktopNotificationPresenter::FreedesktopNotificationPresenter(QString appName,
                                                                   QDBusConnection connection)
    : _appName(std::move(appName)),
      _connection(std::move(connection)),
      _interface(new FreedesktopNotificationsInterface(_connection, this)) {
    connect(_interface, &FreedesktopNotificationsInterface::ActionInvoked, this,
            [this](uint id, const QString& actionKey) { Q_EMIT activated(id, actionKey); });
    connect(_interface, &FreedesktopNotificationsInterface::NotificationClosed, this,
            [this](uint id, uint) { Q_EMIT closed(id); });
}

FreedesktopNotificationPresenter::~FreedesktopNotificationPresenter() = default;

// A single pass over the input, so the ampersands it inserts are not escaped again: "a<b" gives
// "a&lt;b".
QString FreedesktopNotificationPresenter::escapeMarkup(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&')) {
            out += QLatin1String("&amp;");
        } else if (c == QLatin1Char('<')) {
            out += QLatin1String("&lt;");
        } else if (c == QLatin1Char('>')) {
            out += QLatin1String("&gt;");
        } else {
            out += c;
        }
    }
    return out;
}

QCoro::Task<bool> FreedesktopNotificationPresenter::serverReadsMarkup() {
    if (_bodyMarkup) {
        co_return *_bodyMarkup;
    }
    QPointer<FreedesktopNotificationPresenter> self(this);
    QDBusPendingCall call = _interface->asyncCall(QStringLiteral("GetCapabilities"));
    co_await call;
    // The presenter may have gone during the wait, and _bodyMarkup with it. present() makes its
    // own check on resuming, so this false is never acted on.
    if (!self) {
        co_return false;
    }
    QDBusPendingReply<QStringList> reply = call;
    if (reply.isError()) {
        throw errorOf(reply.error());
    }
    // Stored only after a good answer: an error leaves _bodyMarkup unset, so the next present()
    // asks again.
    _bodyMarkup = reply.value().contains(QLatin1String("body-markup"));
    co_return *_bodyMarkup;
}

QCoro::Task<quint32> FreedesktopNotificationPresenter::present(QString title,
                                                               std::optional<QString> body) {
    QPointer<FreedesktopNotificationPresenter> self(this);
    QCoro::Task<bool> asking = serverReadsMarkup();
    const bool markup = co_await std::move(asking);
    if (!self) {
        throw NotificationError(QStringLiteral("no_server"), QStringLiteral("presenter gone"));
    }
    QString bodyText = body.value_or(QString());
    if (markup) {
        bodyText = escapeMarkup(bodyText);
    }
    // One action: activating the notification itself.
    const QStringList actions{QStringLiteral("default"), title};
    const QVariantMap hints;
    const int serverDefaultTimeout = -1;
    // D-Bus matches argument types exactly, hence quint32 for the id and int for the timeout. The
    // id 0 asks for a new notification instead of replacing one, and -1 leaves the timeout to the
    // server.
    QDBusPendingCall call =
        _interface->asyncCall(QStringLiteral("Notify"), _appName, quint32(0), QString(), title,
                              bodyText, actions, hints, serverDefaultTimeout);
    co_await call;
    QDBusPendingReply<quint32> reply = call;
    if (reply.isError()) {
        throw errorOf(reply.error());
    }
    co_return reply.value();
}

QCoro::Task<void> FreedesktopNotificationPresenter::close(quint32 handle) {
    QDBusPendingCall call = _interface->asyncCall(QStringLiteral("CloseNotification"), handle);
    co_await call;
    // A notification that is already gone answers with an error; nothing to do then.
}

}  // namespace brevola::host

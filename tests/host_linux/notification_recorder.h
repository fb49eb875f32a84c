/*
 * Method calls from the bus arrive in the public slots, which append to public lists that a test
 * reads directly. The test's thread has to run its event loop for a call to be delivered. Call
 * registerOn before a client needs the server; unregisterName and a second registerOn make the
 * service vanish and return while the records stay.
 */
#pragma once
// A notification server of the test's own on a bus: answers org.freedesktop.Notifications,
// records what it is told, and clicks a notification on request (ActionInvoked).

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace brevola::test {

// The class info sets the interface under which Qt exports the slots; without it Qt would derive a
// name from the class, and calls to the notification interface would not match.
class NotificationRecorder : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notified {
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QStringList actions;
        int timeout = 0;
    };

    explicit NotificationRecorder(QDBusConnection connection) : _connection(connection) {}

    // Exports the object before claiming the name, so whoever sees the name can already call it.
    // After unregisterName the object is still exported, and the check skips a second
    // registerObject, which would fail on the occupied path.
    bool registerOn() {
        const QString path = QStringLiteral("/org/freedesktop/Notifications");
        if (_connection.objectRegisteredAt(path) != this &&
            !_connection.registerObject(path, this, QDBusConnection::ExportAllSlots)) {
            return false;
        }
        return _connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    void unregisterName() {
        _connection.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    }

    // Sends the signal for whatever id is given, without checking that it was handed out. The
    // argument order, id then action key, is part of the protocol.
    void click(uint id, const QString& action = QStringLiteral("default")) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        signal << id << action;
        _connection.send(signal);
    }

    QList<Notified> notified;
    QList<uint> closedIds;
    // Without "body-markup", so by default clients are told that bodies are plain text.
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};

public Q_SLOTS:
    // The slot's name and its parameter types and order form the D-Bus signature; changing one of
    // them makes clients' calls fail.
    uint Notify(const QString& appName, uint replacesId, const QString& icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout) {
        Q_UNUSED(icon);
        Q_UNUSED(hints);
        notified.append({appName, replacesId, summary, body, actions, timeout});
        // Numbers start at 1, since the protocol does not allow 0. They follow the list's length,
        // so clearing notified starts again at 1.
        return static_cast<uint>(notified.size());
    }
    void CloseNotification(uint id) { closedIds.append(id); }
    QStringList GetCapabilities() { return capabilities; }

private:
    QDBusConnection _connection;
};

}  // namespace brevola::test

/*
 * Gives tests a message bus that is separate from the desktop's, and named connections to it. The
 * constructor writes the configuration, starts the daemon and reads the address it prints. A step
 * that fails there leaves the address empty instead of throwing, so a test asks isRunning() before
 * it connects. The names of the connections are kept, and the destructor disconnects them before
 * it stops the daemon.
 */
#pragma once
// A D-Bus session bus of the test's own: a dbus-daemon on a private configuration (a socket in
// a temporary folder, no service activation), started in the constructor and stopped in the
// destructor.

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brevola::test {

class PrivateSessionBus {
public:
    PrivateSessionBus() {
        const QString config = _dir.filePath(QStringLiteral("session.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        file.write(
            QStringLiteral(
                "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                "<auth>EXTERNAL</auth><policy context=\"default\">"
                "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                .arg(_dir.path())
                .toUtf8());
        // Closing writes out the buffered text, which the daemon reads as soon as it starts.
        file.close();
        // With --nofork the daemon stays the direct child that QProcess can stop, and
        // --print-address=1 sends the address to standard output, where it is read below.
        _daemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (!_daemon.waitForStarted(5000)) {
            return;
        }
        // The address may arrive in pieces, so this waits for a whole line. It gives up when 5
        // seconds pass without new output or the daemon exits.
        while (!_daemon.canReadLine() && _daemon.waitForReadyRead(5000)) {
        }
        _address = QString::fromUtf8(_daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus() {
        for (const QString& name : _connections) {
            QDBusConnection::disconnectFromBus(name);
        }
        if (_daemon.state() != QProcess::NotRunning) {
            _daemon.terminate();
            if (!_daemon.waitForFinished(5000)) {
                _daemon.kill();
                _daemon.waitForFinished(5000);
            }
        }
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool isRunning() const { return !_address.isEmpty(); }
    QString address() const { return _address; }

    // A new connection to the bus under a unique name (closed with the bus).
    QDBusConnection connect(const QString& name) {
        // Qt keeps connections by name for the whole process and would return the existing one for
        // a name already in use. The counter separates calls on this bus ("mock" becomes
        // "mock1-…", then "mock2-…"), and the object's address separates buses that exist at the
        // same time.
        const QString unique = name + QString::number(++_count) + QStringLiteral("-") +
                               QString::number(reinterpret_cast<quintptr>(this));
        _connections.append(unique);
        return QDBusConnection::connectToBus(_address, unique);
    }

private:
    // Declared before the process, so the folder with the socket is removed after the process
    // object is gone.
    QTemporaryDir _dir;
    QProcess _daemon;
    QString _address;
    QStringList _connections;
    int _count = 0;
};

}  // namespace brevola::test

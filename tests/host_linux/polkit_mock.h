#pragma once
// A polkit authority for tests: python3-dbusmock's polkitd template on a private bus of the
// test's own, which stands in for the system bus. Started in the constructor and stopped in
// the destructor; its Mock interface sets what the next checks answer.

#include "private_session_bus.h"
#include "support/wait_until.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>

namespace brevola::test {

class PolkitMock {
public:
    static constexpr const char* kService = "org.freedesktop.PolicyKit1";
    static constexpr const char* kPath = "/org/freedesktop/PolicyKit1/Authority";
    static constexpr const char* kInterface = "org.freedesktop.PolicyKit1.Authority";

    explicit PolkitMock(PrivateSessionBus& bus) : _control(bus.connect(QStringLiteral("mock"))) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus.address());
        _process.setProcessEnvironment(env);
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Debian's interpreter, where the package installs the module.
        _process.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                        QStringLiteral("--template"), QStringLiteral("polkitd")});
        _running = _process.waitForStarted(5000) && waitUntil([this] {
                       return _control.interface()->isServiceRegistered(QLatin1String(kService));
                   });
    }
    ~PolkitMock() { stop(); }
    PolkitMock(const PolkitMock&) = delete;
    PolkitMock& operator=(const PolkitMock&) = delete;

    bool isRunning() const { return _running; }
    void stop() {
        if (_process.state() == QProcess::NotRunning)
            return;
        _process.terminate();
        if (!_process.waitForFinished(5000)) {
            _process.kill();
            _process.waitForFinished(5000);
        }
        waitUntil(
            [this] { return !_control.interface()->isServiceRegistered(QLatin1String(kService)); });
    }

    // The template's own answers: the listed actions are authorised, every other one refused.
    bool setAllowed(const QStringList& actions) {
        return mock(QStringLiteral("SetAllowed"), {actions});
    }
    // CheckAuthorization replaced by Python code (dbusmock's AddMethod): `ret` is the answer.
    bool answerChecksWith(const QString& code) {
        return mock(QStringLiteral("AddMethod"),
                    {QString::fromLatin1(kInterface), QStringLiteral("CheckAuthorization"),
                     QStringLiteral("(sa{sv})sa{ss}us"), QStringLiteral("(bba{ss})"), code});
    }

private:
    bool mock(const QString& method, const QVariantList& arguments) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                           QStringLiteral("org.freedesktop.DBus.Mock"), method);
        call.setArguments(arguments);
        return _control.call(call).type() == QDBusMessage::ReplyMessage;
    }

    QDBusConnection _control;
    QProcess _process;
    bool _running = false;
};

}  // namespace brevola::test

/*
 * Asks the polkit authority on the system bus whether the user may perform the program's action,
 * and turns its reply into true, false or an exception. isDeviceSupported() only probes that the
 * authority answers, while authenticate() sends the real check and waits for as long as the dialog
 * is open. The helpers build the subject, read the reply structure and sort bus errors into "no
 * authority" and everything else. Neither coroutine touches a member after its wait.
 */
#include "linux_device_authentication.h"

#include "platform/services/platform_exception.h"

#include <qcoro/qcorodbuspendingcall.h>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>

#include <limits>

namespace brevola::host {
namespace {

constexpr const char* kService = "org.freedesktop.PolicyKit1";
constexpr const char* kPath = "/org/freedesktop/PolicyKit1/Authority";
constexpr const char* kInterface = "org.freedesktop.PolicyKit1.Authority";
constexpr const char* kCancelled = "org.freedesktop.PolicyKit1.Error.Cancelled";
constexpr quint32 kAllowUserInteraction = 1;
// The agent's dialog waits for the user as long as they take.
constexpr int kNoTimeout = std::numeric_limits<int>::max();

using Details = QMap<QString, QString>;

// Mirrors the structure in the CheckAuthorization reply: two booleans and a string map. The
// operator below must read them in this order.
struct CheckResult {
    bool isAuthorized = false;
    bool isChallenge = false;
    Details details;
};

const QDBusArgument& operator>>(const QDBusArgument& in, CheckResult& result) {
    in.beginStructure();
    in >> result.isAuthorized >> result.isChallenge >> result.details;
    in.endStructure();
    return in;
}

// Errors that mean there is nobody to ask, as opposed to an authority that answered with a
// failure. Other types, such as AccessDenied, reach the caller under their own D-Bus name.
bool noAuthority(const QDBusError& error) {
    switch (error.type()) {
        case QDBusError::ServiceUnknown:
        case QDBusError::NoServer:
        case QDBusError::Disconnected:
        case QDBusError::UnknownObject:
        case QDBusError::UnknownInterface:
            return true;
        default:
            return false;
    }
}

PlatformException notAvailable(const QString& why) {
    return PlatformException(QString::fromLatin1(DeviceAuthentication::kNotAvailable), why);
}

// polkit's subject for this process: its own connection's name on the system bus, which the
// authority resolves to the process and user itself.
QDBusArgument ownBusName(const QString& name) {
    QDBusArgument subject;
    subject.beginStructure();
    subject << QStringLiteral("system-bus-name")
            << QVariantMap{{QStringLiteral("name"), QVariant::fromValue(name)}};
    subject.endStructure();
    return subject;
}

}  // namespace

LinuxDeviceAuthentication::LinuxDeviceAuthentication(QDBusConnection systemBus)
    : _bus(std::move(systemBus)) {
    // A string-to-string map is not a type Qt D-Bus can send until it is registered; without this
    // the details argument of the check could not be marshalled.
    qDBusRegisterMetaType<Details>();
}

// Reads one property as a probe. Its value is ignored: any reply that is not an error means the
// authority is there.
QCoro::Task<bool> LinuxDeviceAuthentication::isDeviceSupported() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QLatin1String(kService), QLatin1String(kPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(kInterface) << QStringLiteral("BackendName");
    QDBusPendingCall call = _bus.asyncCall(get);
    co_await call;
    co_return !call.isError();
}

QCoro::Task<bool> LinuxDeviceAuthentication::authenticate(QString, AuthenticationOptions) {
    if (!_bus.isConnected())
        throw notAvailable(QStringLiteral("no system bus"));
    QDBusMessage check = QDBusMessage::createMethodCall(
        QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
        QStringLiteral("CheckAuthorization"));
    check << QVariant::fromValue(ownBusName(_bus.baseService())) << QString::fromLatin1(kActionId)
          << QVariant::fromValue(Details{}) << kAllowUserInteraction << QString();
    QDBusPendingCall call = _bus.asyncCall(check, kNoTimeout);
    co_await call;
    const QDBusMessage reply = call.reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError error(reply);
        // Compared by name, because QDBusError has no type of its own for polkit's errors. It
        // comes before the other error cases so that a cancelled check is a plain false and not an
        // exception.
        if (error.name() == QLatin1String(kCancelled))
            co_return false;
        if (noAuthority(error))
            throw notAvailable(error.message());
        throw PlatformException(error.name(), error.message());
    }
    CheckResult result;
    // An empty argument list has no first element to take, so it is refused before constFirst().
    if (reply.arguments().isEmpty())
        throw PlatformException(QStringLiteral("bad_reply"), QStringLiteral("empty answer"));
    reply.arguments().constFirst().value<QDBusArgument>() >> result;
    // The order matters: authorized wins, then a challenge is an error, and neither is a refusal.
    // For example, false with challenge true throws not available, while false with false returns
    // false.
    if (result.isAuthorized)
        co_return true;
    // A challenge is handed back only when no authentication agent could take it.
    if (result.isChallenge)
        throw notAvailable(QStringLiteral("no authentication agent"));
    co_return false;  // refused, or the user dismissed the agent's dialog
}

}  // namespace brevola::host

#pragma once
// The operating system's check that the device's owner is present.

#include <QCoro/QCoroTask>
#include <QString>

namespace brevola {

struct AuthenticationOptions {
    bool biometricOnly = false;
    bool stickyAuth = false;
};

class DeviceAuthentication {
public:
    static constexpr const char* kNotAvailable = "NotAvailable";

    virtual ~DeviceAuthentication() = default;

    virtual QCoro::Task<bool> isDeviceSupported() = 0;
    // True when the user proved who they are, false when they cancelled or failed. Throws
    // PlatformException (kNotAvailable, ...) when the device cannot ask.
    virtual QCoro::Task<bool> authenticate(QString localizedReason,
                                           AuthenticationOptions options) = 0;
};

}  // namespace brevola

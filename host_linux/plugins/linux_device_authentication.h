#pragma once
// Device authentication on the Linux desktop: there is no owner check that a program can ask
// for a reason text here (polkit asks for administrator rights, not for the user's presence),
// so the device reports itself unsupported and an authentication fails as not available.

#include "platform/services/device_authentication.h"
#include "platform/services/platform_exception.h"

namespace brevola::host {

class LinuxDeviceAuthentication : public DeviceAuthentication {
public:
    QCoro::Task<bool> isDeviceSupported() override { co_return false; }
    QCoro::Task<bool> authenticate(QString, AuthenticationOptions) override {
        throw PlatformException(QString::fromLatin1(kNotAvailable),
                                QStringLiteral("Device authentication is not available."));
        co_return false;
    }
};

}  // namespace brevola::host

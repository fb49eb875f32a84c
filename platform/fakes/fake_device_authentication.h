#pragma once
// Device authentication for tests: supported or not, and the answer of the next check.

#include "platform/services/device_authentication.h"
#include "platform/services/platform_exception.h"

#include <QStringList>

namespace brevola::fakes {

class FakeDeviceAuthentication : public DeviceAuthentication {
public:
    bool supported = true;
    bool answer = true;  // what authenticate() gives
    bool fail = false;   // authenticate() throws PlatformException(kNotAvailable)
    QStringList reasons;
    QList<AuthenticationOptions> options;

    QCoro::Task<bool> isDeviceSupported() override { co_return supported; }
    QCoro::Task<bool> authenticate(QString localizedReason, AuthenticationOptions opts) override {
        reasons.append(localizedReason);
        options.append(opts);
        if (fail) {
            throw PlatformException(QString::fromLatin1(kNotAvailable),
                                    QStringLiteral("authentication is not available"));
        }
        co_return answer;
    }
};

}  // namespace brevola::fakes

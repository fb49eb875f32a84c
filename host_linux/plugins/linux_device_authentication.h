#pragma once
// Device authentication on the Linux desktop through polkit: the program's own action (the
// user authenticates as themselves, and the answer is kept for a short while) is checked by
// the polkit authority (org.freedesktop.PolicyKit1 on the system bus) with user interaction
// allowed, so the desktop's own authentication agent asks for the password or fingerprint.
// The action is described by host_linux/polkit/app.brevola.planner.policy, which the install
// script puts into polkit's actions folder; polkit shows that file's message, not the
// caller's reason text (only privileged callers may set one).
//
// Answers: no authority on the bus means the device is unsupported; an authority with no
// agent to ask the user leaves the check as a challenge nobody took, which fails as not
// available; a refused or dismissed check is false.

#include "platform/services/device_authentication.h"

#include <QDBusConnection>

namespace brevola::host {

class LinuxDeviceAuthentication : public DeviceAuthentication {
public:
    static constexpr const char* kActionId = "app.brevola.planner.open-locked-tasks";

    explicit LinuxDeviceAuthentication(QDBusConnection systemBus);

    QCoro::Task<bool> isDeviceSupported() override;
    QCoro::Task<bool> authenticate(QString localizedReason, AuthenticationOptions options) override;

private:
    QDBusConnection _bus;
};

}  // namespace brevola::host

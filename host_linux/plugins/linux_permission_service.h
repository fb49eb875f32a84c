#pragma once
// Permissions on the Linux desktop: nothing is asked. The microphone counts as granted when an
// input device exists (denied otherwise, so the user is told); notifications are always granted.
// There is no per-program settings page.

#include "platform/services/permission_service.h"

#include <functional>

namespace brevola::host {

class LinuxPermissionService : public PermissionService {
public:
    // hasInputDevice: none asks Qt Multimedia for the audio inputs.
    explicit LinuxPermissionService(std::function<bool()> hasInputDevice = nullptr);

    QCoro::Task<PermissionStatus> status(Permission permission) override;
    QCoro::Task<PermissionStatus> request(Permission permission) override;
    QCoro::Task<bool> openAppSettings() override { co_return false; }

private:
    std::function<bool()> _hasInputDevice;
};

}  // namespace brevola::host

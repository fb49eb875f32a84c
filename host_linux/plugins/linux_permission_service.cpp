/*
 * Answers permission questions from the state of the machine, without any dialog; request() gives
 * the same answer as status().
 */
#include "plugins/linux_permission_service.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace brevola::host {

LinuxPermissionService::LinuxPermissionService(std::function<bool()> hasInputDevice)
    : _hasInputDevice(hasInputDevice ? std::move(hasInputDevice)
                                     : [] { return !QMediaDevices::audioInputs().isEmpty(); }) {}

// The device check runs on every call and nothing is cached, so plugging in a microphone changes
// the next answer.
QCoro::Task<PermissionStatus> LinuxPermissionService::status(Permission permission) {
    switch (permission) {
        case Permission::microphone:
            co_return _hasInputDevice() ? PermissionStatus::granted : PermissionStatus::denied;
        case Permission::notification:
            co_return PermissionStatus::granted;
    }
    // Reached only by a value that no case above names, which is denied.
    co_return PermissionStatus::denied;
}

QCoro::Task<PermissionStatus> LinuxPermissionService::request(Permission permission) {
    auto answer = status(permission);
    co_return co_await std::move(answer);
}

}  // namespace brevola::host

/*
 * Answers permission queries from maps that a test fills. request() writes its outcome from
 * afterRequest into statuses, so a later status() agrees with what the request answered.
 */
#include "platform/fakes/fake_permission_service.h"

#include "platform/services/platform_exception.h"

namespace brevola::fakes {

QCoro::Task<PermissionStatus> FakePermissionService::status(Permission permission) {
    co_return statuses.value(permission, PermissionStatus::denied);
}

QCoro::Task<PermissionStatus> FakePermissionService::request(Permission permission) {
    // Recorded before the failure check, so a request that throws still counts.
    requests.append(permission);
    if (failRequests)
        throw PlatformException(QStringLiteral("permission"), QStringLiteral("request failed"));
    if (afterRequest.contains(permission))
        statuses[permission] = afterRequest.value(permission);
    co_return statuses.value(permission, PermissionStatus::denied);
}

QCoro::Task<bool> FakePermissionService::openAppSettings() {
    ++openSettingsCalls;
    co_return settingsOpen;
}

}  // namespace brevola::fakes

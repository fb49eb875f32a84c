#pragma once
// Permissions for tests: each permission answers the status the test set.

#include "platform/services/permission_service.h"

#include <QList>
#include <QMap>

#include <optional>

namespace brevola::fakes {

class FakePermissionService : public PermissionService {
public:
    QMap<Permission, PermissionStatus> statuses;  // absent: denied
    // What a request turns the status into; absent: the status stays as it is.
    QMap<Permission, PermissionStatus> afterRequest;
    bool failRequests = false;  // request() throws PlatformException
    bool settingsOpen = true;   // what openAppSettings() answers
    QList<Permission> requests;
    int openSettingsCalls = 0;

    QCoro::Task<PermissionStatus> status(Permission permission) override;
    QCoro::Task<PermissionStatus> request(Permission permission) override;
    QCoro::Task<bool> openAppSettings() override;
};

}  // namespace brevola::fakes

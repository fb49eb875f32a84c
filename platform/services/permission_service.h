#pragma once
// Permission requests and the system's settings page of the program.

#include <QCoro/QCoroTask>

namespace brevola {

enum class Permission { microphone, notification };

enum class PermissionStatus {
    granted,
    denied,
    permanentlyDenied,
    restricted,
    limited,
    provisional
};

class PermissionService {
public:
    virtual ~PermissionService() = default;

    virtual QCoro::Task<PermissionStatus> status(Permission permission) = 0;
    // Asks the user where the platform asks; answers the status afterwards.
    virtual QCoro::Task<PermissionStatus> request(Permission permission) = 0;
    // Opens the system's settings page of the program; false when there is none.
    virtual QCoro::Task<bool> openAppSettings() = 0;
};

}  // namespace brevola

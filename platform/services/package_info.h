#pragma once
// The program's own version information.

#include <QCoro/QCoroTask>
#include <QString>

namespace brevola {

struct PackageInfo {
    QString appName;      // "Brevola"
    QString packageName;  // "brevola"
    QString version;      // "9.9.6": the product version up to its first "+"
    QString buildNumber;  // "4943": what follows the "+", "" when none
    bool operator==(const PackageInfo&) const = default;
};

class PackageInfoService {
public:
    virtual ~PackageInfoService() = default;

    virtual QCoro::Task<PackageInfo> fromPlatform() = 0;
};

}  // namespace brevola

#pragma once
// The program's version from the constants it was built with ("9.9.6+4943").

#include "platform/services/package_info.h"

namespace brevola::host {

// Splits a product version at its first "+": "9.9.6+4943" is version "9.9.6", build "4943".
PackageInfo packageInfoFromVersion(const QString& productVersion);

class LinuxPackageInfoService : public PackageInfoService {
public:
    // productVersion: none gives the build's own (BREVOLA_PRODUCT_VERSION).
    explicit LinuxPackageInfoService(QString productVersion = {});

    QCoro::Task<PackageInfo> fromPlatform() override;

private:
    QString _productVersion;
};

}  // namespace brevola::host

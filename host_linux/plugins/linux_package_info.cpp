/*
 * Reports the program's fixed names together with a version and build number cut from one version
 * string.
 */
#include "plugins/linux_package_info.h"

namespace brevola::host {

PackageInfo packageInfoFromVersion(const QString& productVersion) {
    PackageInfo info;
    info.appName = QStringLiteral("Brevola");
    info.packageName = QStringLiteral("brevola");
    // Without a "+" the whole text is the version and the build is empty. Only the first one
    // splits: "1.0+2+3" gives "1.0" and "2+3".
    const qsizetype plus = productVersion.indexOf(QLatin1Char('+'));
    info.version = plus < 0 ? productVersion : productVersion.left(plus);
    info.buildNumber = plus < 0 ? QString() : productVersion.mid(plus + 1);
    return info;
}

LinuxPackageInfoService::LinuxPackageInfoService(QString productVersion)
    : _productVersion(productVersion.isNull() ? QStringLiteral(BREVOLA_PRODUCT_VERSION)
                                              : std::move(productVersion)) {}

QCoro::Task<PackageInfo> LinuxPackageInfoService::fromPlatform() {
    co_return packageInfoFromVersion(_productVersion);
}

}  // namespace brevola::host

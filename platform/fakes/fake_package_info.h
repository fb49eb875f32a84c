/*
 * Stands in for the program's version information. fromPlatform() counts the call first, then
 * either throws PlatformException when fail is set or gives a copy of info, so a test can change
 * info between calls.
 */
#pragma once
// Package information for tests.

#include "platform/services/package_info.h"
#include "platform/services/platform_exception.h"

namespace brevola::fakes {

class FakePackageInfoService : public PackageInfoService {
public:
    PackageInfo info{QStringLiteral("Brevola"), QStringLiteral("brevola"), QStringLiteral("9.9.6"),
                     QStringLiteral("4943")};
    bool fail = false;
    int calls = 0;

    QCoro::Task<PackageInfo> fromPlatform() override {
        ++calls;
        if (fail)
            throw PlatformException(QStringLiteral("package_info"), QStringLiteral("unreadable"));
        PackageInfo copy = info;  // QCoro 0.8 moves from a co_returned lvalue
        co_return copy;
    }
};

}  // namespace brevola::fakes

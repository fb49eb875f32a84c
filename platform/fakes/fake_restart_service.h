#pragma once
// Restart for tests: counts the requests instead of ending the test program.

#include "platform/services/platform_exception.h"
#include "platform/services/restart_service.h"

namespace brevola::fakes {

class FakeRestartService : public RestartService {
public:
    int restarts = 0;
    bool fail = false;

    QCoro::Task<void> restartApp() override {
        ++restarts;
        if (fail)
            throw PlatformException(QStringLiteral("restart"), QStringLiteral("cannot restart"));
        co_return;
    }
};

}  // namespace brevola::fakes

#pragma once
// Ends the running program and starts it again.

#include <QCoro/QCoroTask>

namespace brevola {

class RestartService {
public:
    virtual ~RestartService() = default;

    // Completes once the new program has been started and this one is quitting; throws
    // PlatformException when the new one cannot start (this one then keeps running).
    virtual QCoro::Task<void> restartApp() = 0;
};

}  // namespace brevola

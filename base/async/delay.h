#pragma once
// Waiting inside a coroutine, through the scheduler seam (a fake scheduler in tests).

#include "base/scheduler.h"

#include <QCoro/QCoroTask>

#include <coroutine>

namespace brevola::async {

class DelayAwaitable {
public:
    explicit DelayAwaitable(Scheduler::Ms delay) : _delay(delay) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        Scheduler::current().callLater(_delay, nullptr, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}

private:
    Scheduler::Ms _delay;
};

// Resumes after `delay` on the event loop. The wait cannot be cancelled: keep whatever the
// coroutine touches afterwards alive, or check a QPointer after it.
inline DelayAwaitable delay(Scheduler::Ms delay) {
    return DelayAwaitable(delay);
}

}  // namespace brevola::async

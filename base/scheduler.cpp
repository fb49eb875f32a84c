/*
 * Runs delayed calls either on Qt's event loop or on a time line moved by hand, behind one
 * process-wide pointer that can be swapped. Both schedulers keep waiting calls in a map keyed by a
 * rising id and take a call out before running it, so its function may schedule or cancel others.
 * Timer builds repetition on top by booking one call per period and remembering the id of the
 * outstanding one.
 */
#include "base/scheduler.h"

#include "base/clock.h"

#include <QTimer>

#include <atomic>
#include <vector>

namespace brevola {

namespace {
std::atomic<Scheduler*> installedScheduler{nullptr};
}

Scheduler& Scheduler::current() {
    Scheduler* scheduler = installedScheduler.load();
    return scheduler ? *scheduler : SystemScheduler::instance();
}

Scheduler* Scheduler::setCurrent(Scheduler* scheduler) {
    return installedScheduler.exchange(scheduler);
}

SystemScheduler& SystemScheduler::instance() {
    // Never destroyed: objects that go with the program's statics at exit (the process-wide
    // services) still cancel their timers then, whatever the order of destruction.
    static SystemScheduler* const scheduler = new SystemScheduler;
    return *scheduler;
}

Scheduler::Id SystemScheduler::callLater(Ms delay, QObject* context, std::function<void()> fn) {
    const Id id = _next++;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QPointer<QObject> guard(context);
    // A QPointer is null both for a context never given and for one destroyed since; this flag
    // tells them apart, so a call without a context still runs.
    const bool hadContext = context != nullptr;
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(),
                     [this, id, guard, hadContext, fn = std::move(fn)]() {
                         // Take the timer out first: fn may schedule or cancel.
                         auto node = _timers.extract(id);
                         if (!hadContext || guard) {
                             fn();
                         }
                         // The timer owns the connection that holds this lambda, so its deletion
                         // is left to the event loop instead of happening inside its own signal.
                         if (!node.empty()) {
                             node.mapped().release()->deleteLater();
                         }
                     });
    timer->start(std::max(delay, Ms(0)));
    _timers.emplace(id, std::move(timer));
    return id;
}

void SystemScheduler::cancel(Id id) {
    auto node = _timers.extract(id);
    if (!node.empty()) {
        node.mapped().release()->deleteLater();
    }
}

Scheduler::Id FakeScheduler::callLater(Ms delay, QObject* context, std::function<void()> fn) {
    const Id id = _next++;
    _calls.emplace(id, Call{_now + std::max(delay, Ms(0)), QPointer<QObject>(context),
                            context != nullptr, std::move(fn)});
    return id;
}

void FakeScheduler::cancel(Id id) {
    _calls.erase(id);
}

Scheduler::Ms FakeScheduler::nextDue() const {
    if (_calls.empty()) {
        return Ms(-1);
    }
    Ms earliest = _calls.begin()->second.due;
    for (const auto& [id, call] : _calls) {
        earliest = std::min(earliest, call.due);
    }
    return earliest - _now;
}

void FakeScheduler::advance(Ms by) {
    const Ms target = _now + std::max(by, Ms(0));
    for (;;) {
        // The earliest call due by the target; equal times run in the order they were made.
        auto next = _calls.end();
        for (auto it = _calls.begin(); it != _calls.end(); ++it) {
            if (it->second.due <= target &&
                (next == _calls.end() || it->second.due < next->second.due)) {
                next = it;
            }
        }
        if (next == _calls.end()) {
            break;
        }
        Call call = std::move(next->second);
        _calls.erase(next);
        // Clock and _now reach the due time before the call runs. With a 30 ms repeating Timer
        // started at 0, advance(100) fires it at 30, 60 and 90 and ends at 100 with the next call
        // 20 ms away.
        if (_clock && call.due > _now) {
            _clock->advance(std::chrono::duration_cast<std::chrono::microseconds>(call.due - _now));
        }
        _now = std::max(_now, call.due);
        if (!call.hadContext || call.context) {
            call.fn();
        }
    }
    if (_clock && target > _now) {
        _clock->advance(std::chrono::duration_cast<std::chrono::microseconds>(target - _now));
    }
    _now = target;
}

void Timer::start() {
    stop();
    // Remembered so that stop() cancels on the scheduler that issued the id, even if another was
    // installed meanwhile.
    _scheduler = &Scheduler::current();
    _callId = _scheduler->callLater(_interval, this, [this] { fire(); });
}

void Timer::stop() {
    if (_callId != 0 && _scheduler) {
        _scheduler->cancel(_callId);
    }
    _callId = 0;
}

void Timer::fire() {
    _callId = 0;
    // The next period is booked before the signal, so a slot that calls stop() cancels it. No
    // member is touched after the emit.
    if (!_singleShot) {
        _callId = _scheduler->callLater(_interval, this, [this] { fire(); });
    }
    Q_EMIT timeout();
}

}  // namespace brevola

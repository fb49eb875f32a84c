#pragma once
// The seam for every timer of the program. Code asks Scheduler::current() (or uses Timer and
// async::delay, which do); tests install a FakeScheduler and move time on at once instead
// of waiting for it.

#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace brevola {

class FakeClock;

class Scheduler {
public:
    using Id = std::uint64_t;
    using Ms = std::chrono::milliseconds;

    virtual ~Scheduler() = default;

    // Calls `fn` once on the event loop after `delay` unless cancelled first or `context`
    // (when given) is gone by then. Ids are never 0.
    virtual Id callLater(Ms delay, QObject* context, std::function<void()> fn) = 0;
    // Forgets a call that has not run yet; unknown or finished ids do nothing.
    virtual void cancel(Id id) = 0;

    // The process-wide scheduler; the event loop's timers unless one was installed.
    static Scheduler& current();
    // Installs a scheduler (nullptr restores the real one) and returns the previous one
    // (nullptr when that was the real one). The caller keeps ownership.
    static Scheduler* setCurrent(Scheduler* scheduler);
};

// Timers of the event loop. The one instance lives until the process ends.
class SystemScheduler final : public Scheduler {
public:
    Id callLater(Ms delay, QObject* context, std::function<void()> fn) override;
    void cancel(Id id) override;
    static SystemScheduler& instance();

private:
    Id _next = 1;
    std::map<Id, std::unique_ptr<QObject>> _timers;
};

// A scheduler whose time moves only when told. advance() runs what falls due in time order
// (calls scheduled by those calls included when they fall inside the step) and moves an
// attached FakeClock along, so that "now" agrees with the timers.
class FakeScheduler final : public Scheduler {
public:
    explicit FakeScheduler(FakeClock* clock = nullptr) : _clock(clock) {}

    Id callLater(Ms delay, QObject* context, std::function<void()> fn) override;
    void cancel(Id id) override;

    void advance(Ms by);
    // Runs everything due now (delay 0) without moving time.
    void runDue() { advance(Ms(0)); }
    int pending() const { return static_cast<int>(_calls.size()); }
    // Time from now to the earliest pending call; -1 ms when none is pending.
    Ms nextDue() const;
    Ms elapsed() const { return _now; }

private:
    struct Call {
        Ms due;
        QPointer<QObject> context;
        bool hadContext = false;
        std::function<void()> fn;
    };
    FakeClock* _clock;
    Ms _now{0};
    Id _next = 1;
    std::map<Id, Call> _calls;
};

// A QTimer-shaped timer that runs through Scheduler::current().
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr) : QObject(parent) {}
    ~Timer() override { stop(); }

    void setInterval(Scheduler::Ms interval) { _interval = interval; }
    Scheduler::Ms interval() const { return _interval; }
    void setSingleShot(bool singleShot) { _singleShot = singleShot; }
    bool isSingleShot() const { return _singleShot; }
    bool isActive() const { return _callId != 0; }

    // (Re)starts from now.
    void start();
    void start(Scheduler::Ms interval) {
        _interval = interval;
        start();
    }
    void stop();

    // Calls fn once after delay, unless context is gone by then.
    static void singleShot(Scheduler::Ms delay, QObject* context, std::function<void()> fn) {
        Scheduler::current().callLater(delay, context, std::move(fn));
    }

Q_SIGNALS:
    void timeout();

private:
    void fire();

    Scheduler::Ms _interval{0};
    bool _singleShot = false;
    Scheduler::Id _callId = 0;
    Scheduler* _scheduler = nullptr;
};

}  // namespace brevola

/*
 * Gives polling code one tick signal with two sources behind it: a QTimer, or a manual trigger for
 * tests. Code that holds a PollTimer connects to tick and calls start and stop without knowing
 * which source it has.
 */
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace brevola::cloud {

// The repeating tick of a poll. Tests drive a ManualPollTimer instead of waiting.
class PollTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void tick();
};

// The application's tick.
class IntervalPollTimer : public PollTimer {
    Q_OBJECT
public:
    explicit IntervalPollTimer(QObject* parent = nullptr) : PollTimer(parent) {
        // The timeout is passed on signal to signal, so tick comes from the thread and event loop
        // that drive _timer.
        connect(&_timer, &QTimer::timeout, this, &PollTimer::tick);
    }
    // On a running timer this starts the wait anew with the given interval.
    void start(std::chrono::milliseconds interval) override { _timer.start(interval); }
    void stop() override { _timer.stop(); }
    bool isActive() const override { return _timer.isActive(); }

private:
    QTimer _timer;
};

// A tick that fires only when told.
class ManualPollTimer : public PollTimer {
    Q_OBJECT
public:
    using PollTimer::PollTimer;
    // Only records the request; no time passes here. The interval stays readable after stop.
    void start(std::chrono::milliseconds interval) override {
        _interval = interval;
        _active = true;
    }
    void stop() override { _active = false; }
    bool isActive() const override { return _active; }
    std::chrono::milliseconds interval() const { return _interval; }
    // Does nothing before start or after stop, as a stopped real timer would stay silent.
    void fire() {
        if (_active)
            Q_EMIT tick();
    }

private:
    bool _active = false;
    std::chrono::milliseconds _interval{0};
};

}  // namespace brevola::cloud

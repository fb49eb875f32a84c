#include "widgets/scheduled_animation.h"

#include "base/clock.h"
#include "base/scheduler.h"

#include <algorithm>

namespace brevola {

ScheduledAnimation::ScheduledAnimation(std::chrono::milliseconds duration, QEasingCurve curve,
                                       QObject* parent)
    : QObject(parent),
      _duration(std::max(duration, std::chrono::milliseconds(1))),
      _curve(std::move(curve)),
      _timer(new Timer(this)) {
    _timer->setInterval(kFrame);
    _timer->setSingleShot(false);
    connect(_timer, &Timer::timeout, this, &ScheduledAnimation::tick);
}

ScheduledAnimation::~ScheduledAnimation() = default;

void ScheduledAnimation::forward() {
    run(Status::forward);
}

void ScheduledAnimation::reverse() {
    run(Status::reverse);
}

void ScheduledAnimation::run(Status direction) {
    const double target = direction == Status::forward ? 1.0 : 0.0;
    if (_progress == target) {
        _timer->stop();
        setStatus(direction == Status::forward ? Status::completed : Status::dismissed);
        return;
    }
    _lastTickUs = Clock::current().nowMicrosecondsSinceEpoch();
    setStatus(direction);
    if (!_timer->isActive())
        _timer->start();
}

void ScheduledAnimation::setValue(double linear) {
    _timer->stop();
    const double clamped = std::clamp(linear, 0.0, 1.0);
    const bool moved = clamped != _progress;
    _progress = clamped;
    if (moved)
        Q_EMIT valueChanged(value());
    setStatus(_progress >= 1.0 ? Status::completed : Status::dismissed);
}

void ScheduledAnimation::stop() {
    _timer->stop();
    if (isAnimating())
        setStatus(_status == Status::forward && _progress >= 1.0 ? Status::completed
                                                                 : Status::dismissed);
}

void ScheduledAnimation::tick() {
    const std::int64_t now = Clock::current().nowMicrosecondsSinceEpoch();
    // A clock that stands still (or went back) still moves the animation one frame.
    std::int64_t elapsedUs = now - _lastTickUs;
    if (elapsedUs <= 0)
        elapsedUs = std::chrono::microseconds(kFrame).count();
    _lastTickUs = now;
    const double step = static_cast<double>(elapsedUs) /
                        static_cast<double>(std::chrono::microseconds(_duration).count());
    const bool forwardRun = _status == Status::forward;
    _progress = std::clamp(_progress + (forwardRun ? step : -step), 0.0, 1.0);
    Q_EMIT valueChanged(value());
    if (forwardRun && _progress >= 1.0) {
        _timer->stop();
        setStatus(Status::completed);
    } else if (!forwardRun && _progress <= 0.0) {
        _timer->stop();
        setStatus(Status::dismissed);
    }
}

void ScheduledAnimation::setStatus(Status status) {
    if (status == _status)
        return;
    _status = status;
    Q_EMIT statusChanged(status);
}

}  // namespace brevola

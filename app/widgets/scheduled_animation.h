#pragma once
// A value animation from 0 to 1 (and back) whose frames come from the scheduler seam, so
// that tests step it with a fake scheduler instead of waiting. value() is the progress seen
// through the easing curve; the raw progress is linearValue().

#include <QEasingCurve>
#include <QObject>

#include <chrono>
#include <cstdint>

namespace brevola {

class Timer;

class ScheduledAnimation : public QObject {
    Q_OBJECT
public:
    enum class Status { dismissed, forward, reverse, completed };

    explicit ScheduledAnimation(std::chrono::milliseconds duration,
                                QEasingCurve curve = QEasingCurve::Linear,
                                QObject* parent = nullptr);
    ~ScheduledAnimation() override;

    static constexpr std::chrono::milliseconds kFrame{16};

    double value() const { return _curve.valueForProgress(_progress); }
    double linearValue() const { return _progress; }
    Status status() const { return _status; }
    bool isAnimating() const { return _status == Status::forward || _status == Status::reverse; }
    std::chrono::milliseconds duration() const { return _duration; }

    void forward();                // from the current value toward 1
    void reverse();                // from the current value toward 0
    void setValue(double linear);  // jumps there and stops
    void stop();                   // stays where it is

Q_SIGNALS:
    void valueChanged(double value);
    void statusChanged(brevola::ScheduledAnimation::Status status);

private:
    void run(Status direction);
    void tick();
    void setStatus(Status status);

    std::chrono::milliseconds _duration;
    QEasingCurve _curve;
    double _progress = 0;
    Status _status = Status::dismissed;
    Timer* _timer = nullptr;
    std::int64_t _lastTickUs = 0;
};

}  // namespace brevola

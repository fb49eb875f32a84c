#pragma once
// Waits for a task at most a time limit. On time-out it throws TimeLimitError and stops
// waiting; the task is not cancelled and whatever it does later is dropped.

#include <QCoro/QCoroTask>

#include <chrono>
#include <stdexcept>

namespace brevola {

class TimeLimitError : public std::runtime_error {
public:
    explicit TimeLimitError(std::chrono::milliseconds limit);
};

QCoro::Task<void> waitAtMost(QCoro::Task<void> task, std::chrono::milliseconds limit);

}  // namespace brevola

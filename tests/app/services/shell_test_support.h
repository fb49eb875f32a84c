/*
 * Lets a plain test function wait for a coroutine: await() hands the task to fill(), which puts
 * the outcome into a shared Slot, and runs the Qt event loop until the slot is done.
 * ConsoleCapture works through a static pointer because a Qt message handler is a plain function
 * without an object.
 */
#pragma once
// Helpers of the shell and services tests: awaiting a task with a time limit (rethrowing its
// error), capturing debug-console lines, and a temporary application-support folder.

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>

#include "support/printers.h"

namespace brevola::shelltest {

namespace detail {
template <class T>
struct Slot {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};
// void cannot be held in an optional, so this form carries just the end and the error.
template <>
struct Slot<void> {
    bool done = false;
    std::exception_ptr error;
};

template <class T>
QCoro::Task<void> fill(QCoro::Task<T> task, std::shared_ptr<Slot<T>> slot) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            T v = co_await task;
            slot->value.emplace(std::move(v));
        }
    } catch (...) {
        slot->error = std::current_exception();
    }
    // Set last, after value or error, because await() reads them as soon as it sees this flag.
    slot->done = true;
}
}  // namespace detail

template <class T>
T await(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    // Shared ownership: after a timeout await() is gone, but fill() may still finish and write
    // here.
    auto slot = std::make_shared<detail::Slot<T>>();
    detail::fill(std::move(task), slot);
    if (!QTest::qWaitFor([&] { return slot->done; }, static_cast<int>(limit.count()))) {
        throw std::runtime_error("the task did not finish in time");
    }
    if (slot->error)
        std::rethrow_exception(slot->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*slot->value);
}

// Collects the debug-console lines while it lives.
class ConsoleCapture {
public:
    // One capture at a time: current() holds a single pointer.
    ConsoleCapture() {
        current() = this;
        _previous = qInstallMessageHandler(&ConsoleCapture::handler);
    }
    ~ConsoleCapture() {
        qInstallMessageHandler(_previous);
        current() = nullptr;
    }
    QStringList lines() const { return _lines; }
    QStringList linesStartingWith(const QString& prefix) const {
        QStringList out;
        for (const QString& line : _lines) {
            if (line.startsWith(prefix))
                out << line;
        }
        return out;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (ConsoleCapture* c = current())
            c->_lines << message;
    }
    static ConsoleCapture*& current() {
        static ConsoleCapture* capture = nullptr;
        return capture;
    }
    QStringList _lines;
    QtMessageHandler _previous = nullptr;
};

}  // namespace brevola::shelltest

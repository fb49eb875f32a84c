#pragma once
// The app's lifecycle on the desktop, decided from what the window system reports: the
// window minimised or hidden, or the program about to end, is "paused"; the window shown
// again or restored is "resumed". A loss of focus alone changes nothing.

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QWidget;

namespace brevola {

enum class AppLifecycleState { resumed, paused };

class AppLifecycle : public QObject {
    Q_OBJECT
public:
    // beforeQuit runs once when the window is closed: the close waits (at most quitLimit)
    // for it, then goes ahead.
    using BeforeQuit = std::function<QCoro::Task<void>()>;

    explicit AppLifecycle(QObject* parent = nullptr);

    void watch(QWidget* window);
    void setBeforeQuit(BeforeQuit beforeQuit, std::chrono::milliseconds quitLimit);
    // Runs first when the window is closed, without a limit: the open pages leave, and one
    // may ask the user before its work is written.
    void setLeaving(BeforeQuit leaving) { _leaving = std::move(leaving); }
    AppLifecycleState state() const { return _state; }
    // Reports a state (also what the watched window or the application reports).
    void report(AppLifecycleState state);

Q_SIGNALS:
    void stateChanged(brevola::AppLifecycleState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> closeAfterFlush(QPointer<QWidget> window);

    QPointer<QWidget> _window;
    AppLifecycleState _state = AppLifecycleState::resumed;
    BeforeQuit _beforeQuit;
    BeforeQuit _leaving;
    std::chrono::milliseconds _quitLimit{4000};
    bool _closing = false;
    bool _closeReady = false;
};

}  // namespace brevola

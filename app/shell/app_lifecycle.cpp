#include "shell/app_lifecycle.h"

#include "base/async/fire_and_forget.h"
#include "base/async/timeout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace brevola {

AppLifecycle::AppLifecycle(QObject* parent) : QObject(parent) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Platforms that suspend or hide the whole application say so here; "inactive" is
        // only a loss of focus and is not a pause.
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) {
                    if (s == Qt::ApplicationSuspended || s == Qt::ApplicationHidden) {
                        report(AppLifecycleState::paused);
                    } else if (s == Qt::ApplicationActive && _window && _window->isVisible() &&
                               !_window->isMinimized()) {
                        report(AppLifecycleState::resumed);
                    }
                });
        connect(app, &QCoreApplication::aboutToQuit, this,
                [this] { report(AppLifecycleState::paused); });
    }
}

void AppLifecycle::watch(QWidget* window) {
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (window)
        window->installEventFilter(this);
}

void AppLifecycle::setBeforeQuit(BeforeQuit beforeQuit, std::chrono::milliseconds quitLimit) {
    _beforeQuit = std::move(beforeQuit);
    _quitLimit = quitLimit;
}

void AppLifecycle::report(AppLifecycleState state) {
    if (state == _state)
        return;
    _state = state;
    Q_EMIT stateChanged(state);
}

bool AppLifecycle::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::WindowStateChange:
            report(_window->isMinimized() ? AppLifecycleState::paused : AppLifecycleState::resumed);
            break;
        case QEvent::Hide:
            report(AppLifecycleState::paused);
            break;
        case QEvent::Show:
            if (!_window->isMinimized())
                report(AppLifecycleState::resumed);
            break;
        case QEvent::Close:
            if (_closeReady || (!_beforeQuit && !_leaving))
                break;
            // Hold the close until the pending work is committed (or its limit is up).
            event->ignore();
            if (!_closing) {
                _closing = true;
                async::fireAndForget(closeAfterFlush(_window));
            }
            return true;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

QCoro::Task<void> AppLifecycle::closeAfterFlush(QPointer<QWidget> window) {
    QPointer<AppLifecycle> self = this;
    if (_leaving) {
        try {
            auto leaving = _leaving();
            co_await std::move(leaving);
        } catch (...) {
            // A page that could not write its work does not keep the window open.
        }
        if (!self)
            co_return;
    }
    report(AppLifecycleState::paused);
    if (_beforeQuit) {
        try {
            auto flushing = _beforeQuit();
            auto limited = async::withTimeout(std::move(flushing), _quitLimit);
            co_await std::move(limited);
        } catch (...) {
            // The pause handling has already reported it; the window closes regardless.
        }
    }
    if (!self)
        co_return;
    _closeReady = true;
    // Queued: when the work ended at once we are still inside the first close, and Qt
    // ignores a close of a window that is closing.
    if (window)
        QMetaObject::invokeMethod(window.data(), &QWidget::close, Qt::QueuedConnection);
}

}  // namespace brevola

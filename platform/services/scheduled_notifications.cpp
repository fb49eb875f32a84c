/*
 * Keeps armed notifications in memory and in the store, and sends them to the presenter when they
 * fall due. zonedSchedule() adds to _pending, saves it and arms a single wake for the earliest
 * entry; the wake runs showDue(), whose passes present what is due and record it as shown. The
 * presenter's signals then lead from a handle back to the id and payload for the tap handler.
 * initialize() must come first. The coroutines can be overtaken by other calls, or by the object's
 * destruction, at each co_await, so they check their state again afterwards.
 */
#include "platform/services/scheduled_notifications.h"

#include "base/async/fire_and_forget.h"
#include "base/clock.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace brevola {
namespace {

qint64 nowSecs() {
    // Rounds down on both sides of zero: -1 µs gives -(1'000'000 / 1'000'000) = -1, where plain
    // division would give 0.
    const std::int64_t us = Clock::current().nowMicrosecondsSinceEpoch();
    // Floor, also before 1970.
    return us >= 0 ? us / 1'000'000 : -((-us + 999'999) / 1'000'000);
}

qint64 nowMs() {
    const std::int64_t us = Clock::current().nowMicrosecondsSinceEpoch();
    return us >= 0 ? us / 1000 : -((-us + 999) / 1000);
}

}  // namespace

ScheduledNotifications::ScheduledNotifications(Options options) : _options(std::move(options)) {
    // The presenter may be absent; initialize() still loads the store then, and the calls guarded
    // by requireInitialized() fail with "no_server".
    if (_options.presenter) {
        connect(_options.presenter.get(), &NotificationPresenter::activated, this,
                &ScheduledNotifications::onActivated);
        connect(_options.presenter.get(), &NotificationPresenter::closed, this,
                &ScheduledNotifications::onClosed);
    }
}

ScheduledNotifications::~ScheduledNotifications() {
    // The wake's lambda uses this object, so it must not outlive it.
    if (_wake) {
        Scheduler::current().cancel(*_wake);
    }
}

void ScheduledNotifications::requireInitialized() const {
    if (!_initialized) {
        throw NotificationError(QStringLiteral("not_initialized"),
                                QStringLiteral("local notifications are not initialised"));
    }
    if (!_options.presenter) {
        throw NotificationError(QStringLiteral("no_server"),
                                QStringLiteral("no notification server to show notifications"));
    }
}

QCoro::Task<void> ScheduledNotifications::initialize(NotificationSettings settings,
                                                     TapHandler onTap) {
    Q_UNUSED(settings);  // the server learns the application name from each notification
    // A repeated call replaces the tap handler only; the store is not loaded again.
    _onTap = std::move(onTap);
    if (_initialized) {
        co_return;
    }
    QString path = _options.storePath;
    if (path.isEmpty() && _options.storePathProvider) {
        path = _options.storePathProvider();
    }
    _store = std::make_unique<PendingNotificationStore>(path);
    _pending = _store->load();
    // Must be set before showDue(), whose pass returns at once while this is false. That pass also
    // arms the first wake for the loaded entries.
    _initialized = true;
    // What fell due while the program was closed is shown now, once.
    async::fireAndForget(showDue(), QStringLiteral("[notifications] show due"));
    co_return;
}

QCoro::Task<void> ScheduledNotifications::show(NotificationRequest request) {
    requireInitialized();
    QCoro::Task<void> presenting = presentNow(std::move(request));
    co_await std::move(presenting);
}

QCoro::Task<void> ScheduledNotifications::presentNow(NotificationRequest request) {
    // The object may be destroyed while the server answers. The guard is a local in the coroutine
    // frame, so it can be tested without touching a member.
    QPointer<ScheduledNotifications> self(this);
    QCoro::Task<quint32> presenting = _options.presenter->present(request.title, request.body);
    const quint32 handle = co_await std::move(presenting);
    if (!self) {
        co_return;
    }
    recordShown(request.id, handle, request.payload);
}

// Keeps _shown (handle to id and payload) and _handleOfId (id to handle) in step. If id 7 was
// shown as handle 12 and now gets 15, then 12 leaves _shown and is closed, and 7 points to 15.
// When the server gives the same handle again, closing it would take away the new notification, so
// that is skipped.
void ScheduledNotifications::recordShown(int id, quint32 handle, const QString& payload) {
    // A newer notification under an id replaces the one shown before.
    if (auto old = _handleOfId.constFind(id); old != _handleOfId.constEnd()) {
        const quint32 oldHandle = old.value();
        _shown.remove(oldHandle);
        if (oldHandle != handle) {
            async::fireAndForget(_options.presenter->close(oldHandle),
                                 QStringLiteral("[notifications] close replaced"));
        }
    }
    _shown.insert(handle, Shown{id, payload});
    _handleOfId.insert(id, handle);
}

QCoro::Task<void> ScheduledNotifications::zonedSchedule(NotificationRequest request,
                                                        qint64 fireAtSecsSinceEpoch) {
    requireInitialized();
    // The present second itself is accepted and leads to a wait of 0.
    if (fireAtSecsSinceEpoch < nowSecs()) {
        throw NotificationError(
            QStringLiteral("past_instant"),
            QStringLiteral("the instant of notification %1 has passed").arg(request.id));
    }
    // An id is armed once, so the earlier entry goes before the new one is added.
    removePending(request.id);
    const PendingNotification entry{request, fireAtSecsSinceEpoch};
    _pending.append(entry);
    // Armed before the write, so a slow disk does not delay the reminder.
    rearmWake();
    QPointer<ScheduledNotifications> self(this);
    try {
        QCoro::Task<void> saving = persist();
        co_await std::move(saving);
    } catch (...) {
        // Not kept means not armed: a reminder reported as failed must not fire later.
        if (self) {
            // Searched again because _pending may have changed during the write. Comparing the
            // whole entry leaves a newer one under the same id alone, and an entry already shown
            // is simply not found.
            const auto it = std::find(_pending.begin(), _pending.end(), entry);
            if (it != _pending.end()) {
                _pending.erase(it);
                rearmWake();
            }
        }
        throw;
    }
}

QCoro::Task<void> ScheduledNotifications::cancel(int id) {
    requireInitialized();
    // If this entry is just being presented, the running pass finds it gone afterwards and closes
    // it.
    removePending(id);
    rearmWake();
    if (auto it = _handleOfId.constFind(id); it != _handleOfId.constEnd()) {
        // Copied out before the removal invalidates the iterator. Both maps are cleared before
        // close(), so the closed signal that follows finds nothing to do.
        const quint32 handle = it.value();
        _handleOfId.remove(id);
        _shown.remove(handle);
        async::fireAndForget(_options.presenter->close(handle),
                             QStringLiteral("[notifications] close"));
    }
    QCoro::Task<void> saving = persist();
    co_await std::move(saving);
}

QCoro::Task<QList<PendingNotification>> ScheduledNotifications::pendingNotificationRequests() {
    requireInitialized();
    QList<PendingNotification> copy = _pending;  // g++ 12 moves from a member named in co_return
    co_return copy;
}

QCoro::Task<std::optional<NotificationLaunchDetails>> ScheduledNotifications::launchDetails() {
    requireInitialized();
    // A freedesktop notification cannot start a program that is not running: a tap reaches
    // only the connection that showed it.
    co_return NotificationLaunchDetails{};
}

void ScheduledNotifications::removePending(int id) {
    _pending.removeIf([id](const PendingNotification& e) { return e.request.id == id; });
}

QCoro::Task<void> ScheduledNotifications::persist() {
    // Passes the whole list as it is now; the store writes in call order, so the last call decides
    // the file's content.
    QCoro::Task<void> saving = _store->save(_pending);
    co_await std::move(saving);
}

// Replaces the single wake with one for the earliest entry, or none when nothing waits. Call it
// after every change to _pending.
void ScheduledNotifications::rearmWake() {
    if (_wake) {
        Scheduler::current().cancel(*_wake);
        _wake.reset();
    }
    std::optional<qint64> earliest;
    for (const PendingNotification& e : _pending) {
        // An entry on its way to the server is still in _pending and already due; counting it
        // would give a wait of 0 again and again until the server answers.
        if (!_presenting.contains(e.request.id) &&
            (!earliest || e.fireAtSecsSinceEpoch < *earliest)) {
            earliest = e.fireAtSecsSinceEpoch;
        }
    }
    if (!earliest) {
        return;
    }
    const qint64 maxWait = _options.maxWait.count();
    // Due at second 100 with the clock at 97'250 ms gives 100'000 - 97'250 = 2'750 ms; an overdue
    // entry gives 0. A distant one is cut to maxWait: that wake finds nothing due, and the pass
    // arms the next.
    const qint64 wait = std::clamp<qint64>(*earliest * 1000 - nowMs(), 0, maxWait);
    _wake = Scheduler::current().callLater(std::chrono::milliseconds(wait), this, [this] {
        _wake.reset();
        async::fireAndForget(showDue(), QStringLiteral("[notifications] show due"));
    });
}

// Lets one pass run at a time. A call during a pass only asks for another round, so an entry that
// falls due while the server is answering is not missed.
QCoro::Task<void> ScheduledNotifications::showDue() {
    if (_passRunning) {
        _passAgain = true;
        co_return;
    }
    QPointer<ScheduledNotifications> self(this);
    _passRunning = true;
    do {
        // Cleared before the pass, so a request made during it survives to the loop condition.
        _passAgain = false;
        QCoro::Task<void> pass = showDuePass();
        co_await std::move(pass);
        if (!self) {
            co_return;
        }
    } while (_passAgain);
    _passRunning = false;
}

QCoro::Task<void> ScheduledNotifications::showDuePass() {
    if (!_initialized || !_options.presenter) {
        co_return;
    }
    QPointer<ScheduledNotifications> self(this);
    const qint64 now = nowSecs();
    // A copy, because cancel() and zonedSchedule() may change _pending during the awaits below.
    QList<PendingNotification> due;
    for (const PendingNotification& e : _pending) {
        if (e.fireAtSecsSinceEpoch <= now && !_presenting.contains(e.request.id)) {
            due.append(e);
        }
    }
    bool changed = false;
    bool failed = false;
    for (const PendingNotification& entry : due) {
        _presenting.insert(entry.request.id);
        std::optional<quint32> handle;
        try {
            QCoro::Task<quint32> presenting =
                _options.presenter->present(entry.request.title, entry.request.body);
            handle = co_await std::move(presenting);
        } catch (const std::exception& e) {
            qWarning().noquote() << "[notifications] showing" << entry.request.id
                                 << "failed:" << e.what();
        }
        // Reached after success and failure alike, before any member is touched again.
        if (!self) {
            co_return;
        }
        _presenting.remove(entry.request.id);
        if (!handle) {
            failed = true;  // stays armed: tried again at a later wake or start
            continue;
        }
        // Compares the whole entry: if the id was armed anew for another time, the old
        // notification is closed and the new entry stays armed.
        const auto it = std::find(_pending.begin(), _pending.end(), entry);
        if (it == _pending.end()) {
            // Cancelled or replaced while on its way to the server.
            async::fireAndForget(_options.presenter->close(*handle),
                                 QStringLiteral("[notifications] close cancelled"));
            continue;
        }
        _pending.erase(it);
        recordShown(entry.request.id, *handle, entry.request.payload);
        changed = true;
    }
    if (changed) {
        rearmWake();  // the next wait is known now; the write below may take a while
        try {
            QCoro::Task<void> saving = persist();
            co_await std::move(saving);
        } catch (const std::exception& e) {
            qWarning().noquote() << "[notifications] storing shown reminders failed:" << e.what();
        }
        if (!self) {
            co_return;
        }
    }
    // Needed even when nothing was shown, as after a wake cut short by maxWait, and because
    // _pending may have changed during the write. An entry that failed is still due and gets a
    // wait of 0 here, which the block below replaces.
    rearmWake();
    if (failed && _wake) {
        // No busy retry while the server is away: wait the longest wake.
        Scheduler::current().cancel(*_wake);
        _wake = Scheduler::current().callLater(_options.maxWait, this, [this] {
            _wake.reset();
            async::fireAndForget(showDue(), QStringLiteral("[notifications] show due"));
        });
    }
}

void ScheduledNotifications::onActivated(quint32 handle, const QString& actionKey) {
    const auto it = _shown.constFind(handle);
    if (it == _shown.constEnd()) {
        return;  // another program's notification, or one already handled
    }
    // Copied, since the removal invalidates the iterator. The maps are cleared before the handler
    // runs, so it may show or cancel under the same id, and a repeated signal is ignored.
    const Shown shown = it.value();
    _shown.remove(handle);
    _handleOfId.remove(shown.id);
    if (!_onTap) {
        return;
    }
    NotificationResponse response;
    response.id = shown.id;
    // "default" leaves actionId unset, meaning the notification itself; another key is passed on
    // as it is.
    if (actionKey != QLatin1String("default")) {
        response.actionId = actionKey;
    }
    response.payload = shown.payload;
    _onTap(response);
}

void ScheduledNotifications::onClosed(quint32 handle) {
    const auto it = _shown.constFind(handle);
    if (it == _shown.constEnd()) {
        return;
    }
    // Drops the id only while it still points to this handle, so a newer notification under it
    // stays within reach of cancel().
    if (_handleOfId.value(it->id) == handle) {
        _handleOfId.remove(it->id);
    }
    _shown.erase(it);
}

}  // namespace brevola

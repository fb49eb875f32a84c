/*
 * Simulates a notification service whose state is plain public fields that a test sets and reads.
 * Except for initialize(), the service calls start with check(), so initialize() must succeed
 * first. Scheduling and cancelling edit the pending list; nothing fires with time, and tap()
 * leaves the list alone.
 */
#pragma once
// Local notifications in memory for tests: records what is armed, shown and cancelled, fails
// on demand, and delivers taps through tap().

#include "platform/services/notifications.h"

#include <QList>

#include <deque>
#include <optional>

namespace brevola {

class FakeLocalNotifications : public LocalNotifications {
public:
    QCoro::Task<void> initialize(NotificationSettings given, TapHandler onTap) override {
        ++initializeCalls;
        // A failed call is still counted but stores no settings or handler. The flag stays set
        // until the test clears it.
        if (failInitialize) {
            throw NotificationError(QStringLiteral("init_failed"), QStringLiteral("init failed"));
        }
        settings = std::move(given);
        handler = std::move(onTap);
        initialized = true;
        co_return;
    }
    QCoro::Task<void> show(NotificationRequest request) override {
        check();
        shown.append(request);
        co_return;
    }
    QCoro::Task<void> zonedSchedule(NotificationRequest request, qint64 fireAt) override {
        check();
        // Each call uses up one code and throws before pending is touched, so a failed reschedule
        // keeps the earlier entry.
        if (!scheduleErrors.empty()) {
            const QString code = scheduleErrors.front();
            scheduleErrors.pop_front();
            throw NotificationError(code, QStringLiteral("scheduling failed: ") + code);
        }
        // An id is pending at most once: scheduling id 7 for 1000 and again for 2000 leaves one
        // entry, at 2000.
        pending.removeIf([&](const PendingNotification& p) { return p.request.id == request.id; });
        pending.append(PendingNotification{request, fireAt});
        ++scheduleCalls;
        co_return;
    }
    QCoro::Task<void> cancel(int id) override {
        check();
        // Recorded even when nothing with this id was pending.
        cancelled.append(id);
        pending.removeIf([id](const PendingNotification& p) { return p.request.id == id; });
        co_return;
    }
    QCoro::Task<QList<PendingNotification>> pendingNotificationRequests() override {
        check();
        if (failPendingList) {
            throw NotificationError(QStringLiteral("list_failed"), QStringLiteral("no list"));
        }
        co_return pending;
    }
    QCoro::Task<std::optional<NotificationLaunchDetails>> launchDetails() override {
        check();
        co_return launch;
    }

    void tap(const NotificationResponse& response) {
        // Before initialize() has stored a handler, a tap is ignored.
        if (handler) {
            handler(response);
        }
    }

    bool initialized = false;
    bool failInitialize = false;
    bool failPendingList = false;
    int initializeCalls = 0;
    int scheduleCalls = 0;
    std::deque<QString> scheduleErrors;  // codes thrown by the next zonedSchedule calls
    NotificationSettings settings;
    TapHandler handler;
    QList<PendingNotification> pending;
    QList<NotificationRequest> shown;
    QList<int> cancelled;
    std::optional<NotificationLaunchDetails> launch;

private:
    void check() const;
};

}  // namespace brevola

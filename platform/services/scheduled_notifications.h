#pragma once
// Local notifications over a notification server that only shows things now: the armed ones
// are kept in a PendingNotificationStore and put on screen through the presenter when their
// instant comes, while the program runs. One that fell due while the program was closed is
// shown once at the next start. Waiting goes through the scheduler seam and is capped, and
// every wake compares with the clock, so a suspended machine or a changed clock only delays a
// reminder until the next wake.

#include "base/scheduler.h"
#include "platform/services/notification_presenter.h"
#include "platform/services/notifications.h"
#include "platform/services/pending_notification_store.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace brevola {

class ScheduledNotifications : public QObject, public LocalNotifications {
    Q_OBJECT
public:
    struct Options {
        QString storePath{};
        // Asked at initialize when storePath is empty (the folder is not touched before).
        std::function<QString()> storePathProvider{};
        std::shared_ptr<NotificationPresenter> presenter{};
        // The longest single wait before the clock is looked at again.
        std::chrono::milliseconds maxWait = std::chrono::seconds(60);
    };

    explicit ScheduledNotifications(Options options);
    ~ScheduledNotifications() override;

    QCoro::Task<void> initialize(NotificationSettings settings, TapHandler onTap) override;
    QCoro::Task<void> show(NotificationRequest request) override;
    QCoro::Task<void> zonedSchedule(NotificationRequest request,
                                    qint64 fireAtSecsSinceEpoch) override;
    QCoro::Task<void> cancel(int id) override;
    QCoro::Task<QList<PendingNotification>> pendingNotificationRequests() override;
    QCoro::Task<std::optional<NotificationLaunchDetails>> launchDetails() override;

    // Shows what is due now (also run by the wakes); one pass at a time.
    QCoro::Task<void> showDue();

private:
    struct Shown {
        int id = 0;
        QString payload;
    };

    void requireInitialized() const;
    void removePending(int id);
    QCoro::Task<void> persist();
    void rearmWake();
    void onActivated(quint32 handle, const QString& actionKey);
    void onClosed(quint32 handle);
    QCoro::Task<void> presentNow(NotificationRequest request);
    void recordShown(int id, quint32 handle, const QString& payload);
    QCoro::Task<void> showDuePass();

    Options _options;
    std::unique_ptr<PendingNotificationStore> _store;
    bool _initialized = false;
    TapHandler _onTap;
    QList<PendingNotification> _pending;  // in the order they were armed
    QHash<quint32, Shown> _shown;         // by the server's handle
    QHash<int, quint32> _handleOfId;
    QSet<int> _presenting;  // due ones on their way to the server
    std::optional<Scheduler::Id> _wake;
    bool _passRunning = false;
    bool _passAgain = false;
};

}  // namespace brevola

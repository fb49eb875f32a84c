#pragma once

#include "base/async/single_flight_runner.h"
#include "base/date_time.h"
#include "base/scheduler.h"
#include "services/synchronization/sync_first_sync.h"
#include "services/synchronization/sync_pull.h"
#include "services/synchronization/sync_status.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace brevola {

namespace cloud {
class DocumentWatcher;
class FirestoreClient;
}  // namespace cloud

// The one synchronisation engine of the process: two-way synchronisation of the mirrored
// tables between the local database and the signed-in user's cloud documents. One pass at a
// time (requests during a pass fold into one follow-up), a 5-second tick that pushes what the
// outbox holds, a back-off after failures, and a watch of the account's metadata document
// that pulls when another device has written.
class SyncService : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The signed-in user's id, none when nobody is signed in.
        std::function<std::optional<QString>()> currentUid;
        std::function<cloud::FirestoreClient*()> firestore;
        std::shared_ptr<SharedPreferencesService> prefs;  // none: the process-wide one
        // The local database (default: the app's "database.db").
        std::function<QCoro::Task<SqlDatabase>()> openDatabase;
        // Reminders and calendar entries of pulled deletions (default: the app's services).
        PullEffectsRunner effects;
        std::chrono::milliseconds tick{5000};
        std::chrono::milliseconds watchInterval{5000};
        std::chrono::milliseconds cloudLimit{30000};
    };

    explicit SyncService(Options options, QObject* parent = nullptr);
    ~SyncService() override;

    // The process-wide engine (made with the app's defaults on first use unless one was set).
    static SyncService& instance();
    static void setInstance(std::shared_ptr<SyncService> service);

    // Starts the tick when it is not running, then asks for a pass that pulls.
    void start();
    // Stops the tick and the metadata watch, then asks for one last push.
    void pause();
    bool isTicking() const;

    // Completes when the pass (and any pass asked for during it) has ended; failures are
    // handled here (phase and back-off) and never fail the task. force clears the back-off
    // and makes the pass pull; pull false only pushes.
    QCoro::Task<void> requestSync(bool force = false, bool pull = true);
    // A forced pass, accepted at most once per 30 seconds.
    QCoro::Task<void> requestManualSync();

    SyncStatusNotifier& status() { return _status; }
    SyncStatus currentStatus() const { return _status.state(); }

    QCoro::Task<bool> isFullySynced();
    // Rows in the outbox or kept on this device; true when the database cannot say.
    QCoro::Task<bool> hasPendingChanges();
    QCoro::Task<void> signedOut(bool forget);
    QCoro::Task<void> resolveAccountMismatch(bool keepLocal);
    QCoro::Task<void> resolveLocalOnly(bool upload);

    int failures() const { return _failures; }
    std::optional<DateTime> backoffUntil() const { return _backoffUntil; }
    int passes() const { return _passes; }
    bool isSyncing() const { return _runner.isRunning(); }
    QString deviceId() const;

    // The wait after `failures` consecutive failures: 5 s × 2^failures, at most 60 s.
    static std::chrono::seconds backoffFor(int failures);

Q_SIGNALS:
    // Tables whose local rows changed under the app (pulls, local-only removals, resets).
    void changes(const QSet<QString>& tables);

private:
    static QCoro::Task<void> loop(QPointer<SyncService> self);
    static QCoro::Task<void> syncOnce(QPointer<SyncService> self, bool pull);
    static QCoro::Task<void> runPass(QPointer<SyncService> self, SyncContext ctx, bool pulls,
                                     std::optional<QString> owner, std::optional<QString> leaver);
    static QCoro::Task<void> onTick(QPointer<SyncService> self);
    static QCoro::Task<SyncContext> context(QPointer<SyncService> self, QString uid);
    QCoro::Task<QString> ensureDeviceId();
    void watchMeta(const QString& uid);
    void stopWatch();
    void onMeta(const cloud::DocumentSnapshot& snapshot);
    void publish(SyncPhase phase);
    std::optional<DateTime> lastSyncedAt() const;
    SharedPreferencesService& prefs() const { return *_prefs; }

    Options _options;
    std::shared_ptr<SharedPreferencesService> _prefs;
    SyncStatusNotifier _status;
    async::SingleFlightRunner _runner;
    Timer _timer;
    bool _force = false;
    bool _pendingPull = false;
    std::optional<DateTime> _lastPull;
    std::optional<DateTime> _backoffUntil;
    std::optional<DateTime> _lastManualSync;
    int _failures = 0;
    int _passes = 0;
    int _held = 0;
    std::unique_ptr<cloud::DocumentWatcher> _watcher;
    QString _watchedUid;
};

}  // namespace brevola

/*
 * Decides when this device synchronises and runs each pass. Requests, the timer tick and the watch
 * on the metadata document all go through one runner, whose loop checks the account and the
 * waiting time, builds a context and then pushes and pulls. Callers leave their wishes in the
 * pending-pull and force flags, which a pass takes as it starts. The preferences remember which
 * account the local data belongs to, and that decides between a first synchronisation, a normal
 * pass and a refusal. The passes are static coroutines holding a guarded pointer, since the
 * service may be destroyed while they wait.
 */
#include "services/synchronization/sync_service.h"

#include "base/async/fire_and_forget.h"
#include "base/uuid.h"
#include "cloud/firestore/document_watcher.h"
#include "services/calendar_sync_service.h"
#include "services/cloud/cloud_app.h"
#include "services/database/database.h"
#include "services/debug_console.h"
#include "services/notifications_service.h"
#include "services/preferences/preference_keys.h"
#include "services/repeat_reminders.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_local_rows.h"
#include "services/synchronization/sync_push.h"
#include "services/synchronization/sync_values.h"

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <stdexcept>

namespace brevola {

using cloud::FirestoreValue;

namespace {

// A pull that was asked for without force is left out while the last one is younger than this.
constexpr Duration kPullAge = std::chrono::seconds(60);
constexpr Duration kManualGap = std::chrono::seconds(30);

// Holds the shared service. Replacing it releases this hold, so a reference taken earlier from
// instance() does not keep the old service alive.
std::shared_ptr<SyncService>& slot() {
    static std::shared_ptr<SyncService> service;
    return service;
}

// Reminders, repeat memory and calendar entries of what a pull deleted; every error is
// swallowed (the data is already right).
QCoro::Task<void> runAppEffects(PullEffects effects) {
    // Reminders are cancelled for both lists, but the repeat memory below is cleared for deleted
    // tasks alone. Each call has its own try block, so one failure does not keep the remaining
    // entries from being handled.
    QStringList keys = effects.deletedTaskKeys + effects.cancelKeys;
    for (const QString& key : keys) {
        try {
            auto cancelling = NotificationsService::instance().cancelFor(key);
            co_await cancelling;
        } catch (const std::exception&) {
        }
    }
    for (const QString& key : effects.deletedTaskKeys) {
        try {
            auto forgetting = RepeatReminders::forget(key);
            co_await forgetting;
        } catch (const std::exception&) {
        }
    }
    for (const QString& id : effects.calendarEventIds) {
        if (id.isEmpty())
            continue;
        try {
            auto deleting = CalendarSyncService::instance().deleteCalendarEvent(id);
            co_await deleting;
        } catch (const std::exception&) {
        }
    }
}

// The query has to name its count column n; a result without rows counts as 0.
QCoro::Task<qint64> countRows(SqlExecutor db, QString sql) {
    auto reading = db.rawQuery(sql);
    const SqlRows rows = co_await reading;
    co_return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("n")).toLongLong();
}

// Held rows have left the outbox, so they are not in this count and do not make the tick start a
// pass over and over.
const QString kOutboxCount = QStringLiteral("SELECT COUNT(*) AS n FROM syncOutbox");

}  // namespace

// Options left empty fall back to the application's own account, cloud client, database and
// effects. The timer gets its interval here but runs only after start().
SyncService::SyncService(Options options, QObject* parent)
    : QObject(parent),
      _options(std::move(options)),
      _runner([this] { return loop(QPointer<SyncService>(this)); }),
      _timer(this) {
    _prefs = _options.prefs ? _options.prefs : sharedPrefs();
    if (!_options.currentUid)
        _options.currentUid = [] {
            return CloudApp::instance().currentUid();
        };
    if (!_options.firestore)
        _options.firestore = [] {
            return CloudApp::instance().firestore();
        };
    if (!_options.openDatabase)
        _options.openDatabase = [] {
            return database();
        };
    if (!_options.effects)
        _options.effects = [](PullEffects effects) {
            return runAppEffects(std::move(effects));
        };
    _timer.setInterval(_options.tick);
    connect(&_timer, &Timer::timeout, this,
            [this] { async::fireAndForget(onTick(QPointer<SyncService>(this)), "sync tick"); });
}

SyncService::~SyncService() = default;

SyncService& SyncService::instance() {
    if (!slot())
        slot() = std::make_shared<SyncService>(Options{});
    return *slot();
}

void SyncService::setInstance(std::shared_ptr<SyncService> service) {
    slot() = std::move(service);
}

// Doubles the wait with each failure, up to a minute: 10 s after the first, 20 s, 40 s, then 60 s,
// where 80 is cut. The clamp keeps the shift in range however long the failures go on.
std::chrono::seconds SyncService::backoffFor(int failures) {
    const int exponent = std::clamp(failures, 0, 10);
    return std::chrono::seconds(std::min<qint64>(5LL << exponent, 60));
}

void SyncService::start() {
    if (!_timer.isActive())
        _timer.start();
    _pendingPull = true;
    _runner.trigger();
}

// The timer is stopped before the last push is triggered. That pass finds it inactive when it ends
// and so does not open the watch again.
void SyncService::pause() {
    _timer.stop();
    stopWatch();
    _runner.trigger();  // one last push (no pull asked for)
}

bool SyncService::isTicking() const {
    return _timer.isActive();
}

// Not a coroutine: the flags are set during the call itself, before the runner is asked. Force
// ends the current wait but keeps the failure count, so if the pass fails after three earlier
// failures, the next wait is 60 s rather than 10 s.
QCoro::Task<void> SyncService::requestSync(bool force, bool pull) {
    if (force) {
        _backoffUntil.reset();
        _force = true;
    }
    if (pull)
        _pendingPull = true;
    return _runner.run();
}

QCoro::Task<void> SyncService::requestManualSync() {
    const DateTime now = DateTime::now();
    // Within 30 s of the last accepted request the caller gets a task that does nothing. A
    // declined request does not move the time, so repeated tapping cannot extend the gap.
    if (_lastManualSync && now.difference(*_lastManualSync) < kManualGap)
        return []() -> QCoro::Task<void> {
            co_return;
        }();
    _lastManualSync = now;
    return requestSync(true);
}

QString SyncService::deviceId() const {
    return prefs().getString(QLatin1String(prefkeys::syncDeviceId)).value_or(QString());
}

// The id is created once and then reused. With a new one, this device's earlier stamps in the
// metadata would look like those of another device.
QCoro::Task<QString> SyncService::ensureDeviceId() {
    QString id = deviceId();
    if (id.isEmpty()) {
        id = Uuid::v4();
        auto storing = prefs().setString(QLatin1String(prefkeys::syncDeviceId), id);
        co_await storing;
    }
    co_return id;
}

std::optional<DateTime> SyncService::lastSyncedAt() const {
    const std::optional<qint64> ms = prefs().getInt(QLatin1String(prefkeys::syncLastSyncedAt));
    if (!ms)
        return std::nullopt;
    return DateTime::fromMillisecondsSinceEpoch(*ms);
}

// The time comes from the preferences and the held count from the member, so a pass has to store
// both before it publishes its result.
void SyncService::publish(SyncPhase phase) {
    _status.publish({phase, lastSyncedAt(), _held});
}

QCoro::Task<SyncContext> SyncService::context(QPointer<SyncService> self, QString uid) {
    // The engine can go (sign-out, the program closing) while the database opens: everything
    // read from it is taken before, and its end stops the pass.
    SyncContext ctx;
    ctx.firestore = self->_options.firestore ? self->_options.firestore() : nullptr;
    ctx.prefs = self->_prefs;
    ctx.cloudLimit = self->_options.cloudLimit;
    ctx.uid = uid;
    auto opening = self->_options.openDatabase();
    ctx.db = co_await opening;
    // An exception rather than a return, as the caller would otherwise go on with a half-filled
    // context.
    if (!self)
        throw std::runtime_error("the synchronisation stopped");
    auto identifying = self->ensureDeviceId();
    ctx.deviceId = co_await identifying;
    ctx.announce = [self](const QSet<QString>& tables) {
        if (self)
            Q_EMIT self->changes(tables);
    };
    co_return ctx;
}

QCoro::Task<void> SyncService::loop(QPointer<SyncService> self) {
    if (!self)
        co_return;
    // Taking the flag and clearing it in one step lets a request that arrives during this pass set
    // it again for the next.
    const bool pull = std::exchange(self->_pendingPull, false);
    try {
        auto passing = syncOnce(self, pull);
        co_await passing;
    } catch (const std::exception& error) {
        // A failed pass is handled in syncOnce, with a wait. What arrives here comes from outside
        // that part, such as opening the database for the account check, and sets no wait.
        debugPrint(QStringLiteral("[sync] unexpected: ") + QString::fromUtf8(error.what()));
        if (self)
            self->publish(SyncPhase::offline);
    }
}

QCoro::Task<void> SyncService::syncOnce(QPointer<SyncService> self, bool pull) {
    // The second turn serves one case: the device was marked for another account but holds no
    // data, so the marks are removed and the checks start again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!self)
            co_return;
        ++self->_passes;
        const std::optional<QString> uid =
            self->_options.currentUid ? self->_options.currentUid() : std::nullopt;
        if (!uid || uid->isEmpty()) {
            self->publish(SyncPhase::needsSignIn);
            co_return;
        }
        // A share of its own keeps the preferences alive across the awaits below, even if the
        // service is destroyed meanwhile.
        const std::shared_ptr<SharedPreferencesService> prefsHeld = self->_prefs;
        SharedPreferencesService& prefs = *prefsHeld;
        const std::optional<QString> leaver =
            prefs.getString(QLatin1String(prefkeys::syncLeftByUid));
        const std::optional<QString> owner = prefs.getString(QLatin1String(prefkeys::syncOwnerUid));
        // Either mark is enough: data owned by account A, or left behind by it, does not go into
        // account B. Someone signing in again to the account they left causes no mismatch, and the
        // first synchronisation then merges.
        const bool mismatch = (owner && *owner != *uid) || (leaver && *leaver != *uid);
        if (mismatch) {
            auto opening = self->_options.openDatabase();
            const SqlDatabase db = co_await opening;
            auto probing = SyncFirstSync::hasLocalData(db);
            const bool hasData = co_await probing;
            if (!self)
                co_return;
            if (hasData) {
                self->publish(SyncPhase::accountMismatch);
                co_return;
            }
            auto removingLeaver = prefs.remove(QLatin1String(prefkeys::syncLeftByUid));
            co_await removingLeaver;
            auto removingOwner = prefs.remove(QLatin1String(prefkeys::syncOwnerUid));
            co_await removingOwner;
            continue;  // the pass again, now as a first sync
        }
        const DateTime now = DateTime::now();
        if (self->_backoffUntil && now < *self->_backoffUntil)
            co_return;
        // Read after the waiting check, so a pass skipped there does not use up the force.
        const bool forced = std::exchange(self->_force, false);
        // A first synchronisation and a forced pass pull regardless of age. Otherwise a pull
        // requested 45 s after the last is left out and the pass just pushes, while at 60 s it
        // goes ahead.
        const bool pulls =
            !owner || forced ||
            (pull && (!self->_lastPull || now.difference(*self->_lastPull) >= kPullAge));
        // A pass that just pushes does not show the syncing phase, so small local changes do not
        // make the status flicker.
        if (pulls)
            self->publish(SyncPhase::syncing);
        try {
            auto making = context(self, *uid);
            const SyncContext ctx = co_await making;
            auto passing = runPass(self, ctx, pulls, owner, leaver);
            co_await passing;
        } catch (const std::exception& error) {
            // With the service gone there is no status or waiting time left to update, and the
            // error ends here.
            if (!self)
                co_return;
            debugPrint(QStringLiteral("[sync] failed: ") + QString::fromUtf8(error.what()));
            self->_failures += 1;
            self->_backoffUntil = DateTime::now().add(backoffFor(self->_failures));
            self->publish(SyncPhase::offline);
        }
        co_return;
    }
}

QCoro::Task<void> SyncService::runPass(QPointer<SyncService> self, SyncContext ctx, bool pulls,
                                       std::optional<QString> owner,
                                       std::optional<QString> leaver) {
    SharedPreferencesService& prefs = *ctx.prefs;
    // Copied before the first await, because the service may be gone by the time the effects are
    // needed.
    PullEffectsRunner effects = self->_options.effects;
    auto holding = ensureLocalSyncTables(ctx.db);
    co_await holding;
    auto keying = SyncFirstSync::assignMissingKeys(ctx.db);
    co_await keying;
    if (!owner) {
        // Has to be worked out before the mark below is written, or it would be true each time.
        // The mark precedes the run and the owner follows it: if the program ends halfway, the
        // next pass still finds no owner but does find the mark, and repeats the first
        // synchronisation as a merge.
        const bool merge = (leaver && *leaver == ctx.uid) ||
                           prefs.getString(QLatin1String(prefkeys::syncFirstAttemptUid)) == ctx.uid;
        auto marking = prefs.setString(QLatin1String(prefkeys::syncFirstAttemptUid), ctx.uid);
        co_await marking;
        auto first = SyncFirstSync::run(ctx, merge, effects);
        co_await first;
        auto owning = prefs.setString(QLatin1String(prefkeys::syncOwnerUid), ctx.uid);
        co_await owning;
        auto unleaving = prefs.remove(QLatin1String(prefkeys::syncLeftByUid));
        co_await unleaving;
    } else {
        auto pushing = pushAfterOthers(ctx, effects);
        const SyncPush::Report pushed = co_await pushing;
        // If the push had to pull on its way, a second pull right after it is spared.
        if (pulls && !pushed.pulledFirst) {
            auto pulling = SyncPull::pull(ctx, false, effects);
            co_await pulling;
        }
        // A long outbox goes out back to back, not one batch limit per tick.
        if (pushed.more && self)
            self->_runner.trigger();
    }
    // Counted after the push, which may have moved rows into the held table or out of it.
    auto counting = heldRowCount(ctx.db);
    const int held = co_await counting;
    if (!self)
        co_return;
    const DateTime now = DateTime::now();
    if (pulls)
        self->_lastPull = now;
    auto stamping =
        prefs.setInt(QLatin1String(prefkeys::syncLastSyncedAt), now.millisecondsSinceEpoch());
    co_await stamping;
    if (!self)
        co_return;
    // Reached only when the whole pass went through, so a later failure starts again at the
    // shortest wait.
    self->_failures = 0;
    self->_backoffUntil.reset();
    self->_held = held;
    const bool localOnly = !SyncFirstSync::savedLocalOnly(prefs, ctx.uid).isEmpty();
    self->publish(localOnly ? SyncPhase::localOnlyChoice : SyncPhase::synced);
    if (self->_timer.isActive())
        self->watchMeta(ctx.uid);
}

// A tick looks for unsent local rows and asks for no pull; changes of other devices are noticed by
// the watch. While sign-in is needed or the accounts do not match it does nothing, since neither
// is settled by trying again.
QCoro::Task<void> SyncService::onTick(QPointer<SyncService> self) {
    if (!self || self->_runner.isRunning())
        co_return;
    if (self->_backoffUntil && DateTime::now() < *self->_backoffUntil)
        co_return;
    const SyncPhase phase = self->currentStatus().phase;
    if (phase != SyncPhase::synced && phase != SyncPhase::offline &&
        phase != SyncPhase::localOnlyChoice)
        co_return;
    try {
        auto opening = self->_options.openDatabase();
        const SqlDatabase db = co_await opening;
        auto counting = countRows(db, kOutboxCount);
        const qint64 pending = co_await counting;
        // The service is checked again because it may have been destroyed while the database was
        // read.
        if (self && pending > 0)
            self->_runner.trigger();
    } catch (const std::exception&) {
        // the next tick asks again
    }
}

// Called after each successful pass, so a watch already running for this account is left alone.
// Without a client no watch is opened, and the next successful pass tries again.
void SyncService::watchMeta(const QString& uid) {
    if (_watcher && _watchedUid == uid)
        return;
    stopWatch();
    cloud::FirestoreClient* client = _options.firestore ? _options.firestore() : nullptr;
    if (!client)
        return;
    _watchedUid = uid;
    _watcher = std::make_unique<cloud::DocumentWatcher>(client, QStringLiteral("sync/") + uid,
                                                        _options.watchInterval);
    connect(_watcher.get(), &cloud::DocumentWatcher::changed, this,
            [this](const cloud::DocumentSnapshot& snapshot) { onMeta(snapshot); });
    // The watch polls: a failed read (the network gone for a moment) is retried by the next
    // poll rather than ending the watch, which only a later successful pass would restart.
    _watcher->start();
}

void SyncService::stopWatch() {
    if (_watcher) {
        _watcher->stop();
        // Ownership is given up first, so that the pointer does not delete the watcher as well.
        // Deleting it later, from the event loop, keeps it valid if the stop is reached from
        // within its own signal.
        _watcher.release()->deleteLater();
    }
    _watchedUid.clear();
}

void SyncService::onMeta(const cloud::DocumentSnapshot& snapshot) {
    if (!snapshot.exists)
        return;
    // Every device's own stamp is compared, so a push of this device right after another
    // device's never hides that one.
    const std::optional<qint64> foreign = newestForeignChange(snapshot, deviceId());
    if (!foreign)
        return;
    // Skips changes already seen: with 500 saved, a stamp of 500 is ignored and 501 starts a pass.
    // Without a saved value -1 stands in, so the first stamp of another device gets through.
    if (prefs().getInt(prefkeys::syncSeenChange(_watchedUid)).value_or(-1) >= *foreign)
        return;
    // Forced, so that a recent pull or a running wait does not hold back a change known to be
    // there.
    auto syncing = requestSync(true);
    async::fireAndForget(std::move(syncing), "sync watch");
}

}  // namespace brevola

// The engine's answers to the settings page: what is still unsent, sign-out, and the two
// choices of a device whose data does not match the account.
#include "services/database/database.h"
#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_local_rows.h"
#include "services/synchronization/sync_push.h"
#include "services/synchronization/sync_service.h"

#include <qcoro/qcorofuture.h>

namespace brevola {

namespace {

// One query adds both counts, so 3 queued rows and 1 kept row give 4. The caller only asks whether
// the sum is above zero, so a key present in both tables does no harm by being counted twice.
QCoro::Task<qint64> unsentRows(SqlExecutor db) {
    auto reading = db.rawQuery(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM syncOutbox) + (SELECT COUNT(*) FROM syncHeld) AS n"));
    const SqlRows rows = co_await reading;
    co_return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("n")).toLongLong();
}

}  // namespace

QCoro::Task<bool> SyncService::hasPendingChanges() {
    try {
        auto opening = _options.openDatabase();
        const SqlDatabase db = co_await opening;
        // Comes before the count, whose query needs both tables: a missing one would make it fail
        // and be answered as pending changes.
        auto holding = ensureLocalSyncTables(db);
        co_await holding;
        auto counting = unsentRows(db);
        co_return co_await counting > 0;
    } catch (const std::exception&) {
        co_return true;
    }
}

// The checks run from cheap to costly: sign-in, preferences and the published phase first, the
// database last. A failed read there also ends in false, because hasPendingChanges answers true on
// an exception.
QCoro::Task<bool> SyncService::isFullySynced() {
    const std::optional<QString> uid = _options.currentUid ? _options.currentUid() : std::nullopt;
    if (!uid || uid->isEmpty())
        co_return false;
    if (prefs().getString(QLatin1String(prefkeys::syncOwnerUid)) != *uid)
        co_return false;
    if (currentStatus().phase == SyncPhase::accountMismatch)
        co_return false;
    // Keys awaiting the user's choice are saved in the preferences and reach the outbox only when
    // resolveLocalOnly uploads them, so they need a check of their own.
    if (!SyncFirstSync::savedLocalOnly(prefs(), *uid).isEmpty())
        co_return false;
    auto checking = hasPendingChanges();
    co_return !co_await checking;
}

QCoro::Task<void> SyncService::signedOut(bool forget) {
    QPointer<SyncService> self(this);
    std::optional<QString> uid = _options.currentUid ? _options.currentUid() : std::nullopt;
    // The user may already be gone from currentUid; then the stored owner names who left. This
    // must be read before the owner is removed below.
    if (!uid || uid->isEmpty())
        uid = prefs().getString(QLatin1String(prefkeys::syncOwnerUid));
    auto removingOwner = prefs().remove(QLatin1String(prefkeys::syncOwnerUid));
    co_await removingOwner;
    // With forget false and user u1, syncLeftByUid becomes u1 and syncFirstAttemptUid stays as it
    // was. With forget true, or with no user known, both are removed.
    if (forget || !uid || uid->isEmpty()) {
        auto removingLeaver = prefs().remove(QLatin1String(prefkeys::syncLeftByUid));
        co_await removingLeaver;
        auto removingFirst = prefs().remove(QLatin1String(prefkeys::syncFirstAttemptUid));
        co_await removingFirst;
    } else {
        auto leaving = prefs().setString(QLatin1String(prefkeys::syncLeftByUid), *uid);
        co_await leaving;
    }
    auto removingTime = prefs().remove(QLatin1String(prefkeys::syncLastSyncedAt));
    co_await removingTime;
    if (!self)
        co_return;
    // The pull time, the wait and the failure count belong to the session that ended; left in
    // place, the next user would inherit them.
    _lastPull.reset();
    _backoffUntil.reset();
    _failures = 0;
    stopWatch();
    _status.publish({SyncPhase::needsSignIn, std::nullopt, _held});
}

QCoro::Task<void> SyncService::resolveAccountMismatch(bool keepLocal) {
    QPointer<SyncService> self(this);
    const std::optional<QString> uid = _options.currentUid ? _options.currentUid() : std::nullopt;
    // A reference of its own keeps the preferences alive through the awaits below, even if the
    // engine is destroyed meanwhile.
    const std::shared_ptr<SharedPreferencesService> held = _prefs;
    if (!keepLocal) {
        auto opening = _options.openDatabase();
        const SqlDatabase db = co_await opening;
        auto emptying = emptyDatabaseOn(db);
        co_await emptying;
        auto holding = ensureLocalSyncTables(db);
        co_await holding;
        // A kept entry left behind would make hasPendingChanges answer true for a row that has
        // been thrown away.
        auto clearing = db.execute(QStringLiteral("DELETE FROM syncHeld"));
        co_await clearing;
        if (!self)
            co_return;
        QSet<QString> all;
        for (const SyncTable& table : syncTables()) all.insert(table.table);
        Q_EMIT changes(all);
    }
    // Both choices drop the old ownership.
    for (const char* key :
         {prefkeys::syncOwnerUid, prefkeys::syncLeftByUid, prefkeys::syncFirstAttemptUid}) {
        auto removing = held->remove(QLatin1String(key));
        co_await removing;
    }
    // Keeping the local data is the choice to merge it into this account: the next first
    // synchronisation merges (as a retried first attempt does) instead of asking again.
    if (keepLocal && uid && !uid->isEmpty()) {
        // Must follow the loop above, which removes this same key.
        auto marking = held->setString(QLatin1String(prefkeys::syncFirstAttemptUid), *uid);
        co_await marking;
    }
    if (!self)
        co_return;
    auto syncing = requestSync(true);
    co_await syncing;
}

QCoro::Task<void> SyncService::resolveLocalOnly(bool upload) {
    QPointer<SyncService> self(this);
    const std::optional<QString> uid = _options.currentUid ? _options.currentUid() : std::nullopt;
    if (!uid || uid->isEmpty())
        co_return;
    // Read once, so the keys handled below are one fixed set across the awaits.
    const TableKeys saved = SyncFirstSync::savedLocalOnly(prefs(), *uid);
    auto opening = _options.openDatabase();
    const SqlDatabase db = co_await opening;
    if (upload) {
        auto queuing = SyncFirstSync::enqueueKeys(db, saved);
        co_await queuing;
    } else {
        PullEffects effects;
        QSet<QString> changed;
        SqlBatch batch = db.batch();
        const QList<SyncTable>& tables = syncTables();
        // The table list has parents first, so walking it backwards deletes children before their
        // parents: steps go before tasks, listItems before lists.
        for (auto table = tables.crbegin(); table != tables.crend(); ++table) {
            const QStringList keys = saved.value(table->table);
            if (keys.isEmpty())
                continue;
            auto reading = localRowsByKey(db, *table, keys);
            const QHash<QString, SqlRow> rows = co_await reading;
            for (auto it = rows.cbegin(); it != rows.cend(); ++it)
                deleteLocal(batch, *table, it.value(), it.key(), effects);
            if (!rows.isEmpty())
                changed.insert(table->table);
        }
        if (batch.size() > 0) {
            auto writing = batch.commit(true);
            co_await writing;
        }
        // Runs after the commit: if that throws, the effects do not run and the saved keys stay,
        // so the choice remains open.
        auto running = _options.effects(effects);
        co_await running;
        if (!self)
            co_return;
        changed.unite(effects.extraTables);
        if (!changed.isEmpty())
            Q_EMIT changes(changed);
    }
    // The saved keys go last, once their rows are queued or deleted; an earlier exception leaves
    // them for another attempt.
    auto removing = prefs().remove(prefkeys::syncLocalOnly(*uid));
    co_await removing;
    if (!self)
        co_return;
    auto syncing = requestSync(true);
    co_await syncing;
}

}  // namespace brevola

/*
 * Brings an account's changed documents into the local database and records in the preferences how
 * far it got. A pull compares the metadata's change time with the last one seen, then goes through
 * the tables, reads the documents past each table's cursor page by page and applies every page in
 * its own transaction. A table's cursor is stored only after its last page, and the seen mark only
 * after the last table, so an interrupted pull repeats work instead of skipping it. What deletions
 * ask of the rest of the app is collected on the way and run once at the end.
 */
#include "services/synchronization/sync_pull.h"

#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_values.h"

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace brevola {

using cloud::DocumentSnapshot;
using cloud::FirestoreValue;
using cloud::Query;

QCoro::Task<DocumentSnapshot> readSyncMeta(SyncContext ctx) {
    auto reading = ctx.cloud().getDocument(ctx.metaPath());
    auto limited = async::withTimeout(std::move(reading), ctx.cloudLimit);
    co_return co_await std::move(limited);
}

std::optional<qint64> newestForeignChange(const DocumentSnapshot& meta, const QString& deviceId) {
    std::optional<qint64> newest;
    auto consider = [&newest](const FirestoreValue& value) {
        // Values of another type are ignored and not taken as time 0, so the result stays empty
        // when no real time is found.
        if (value.type() != FirestoreValue::Type::timestamp)
            return;
        const qint64 ms = value.toTimestamp().toMilliseconds();
        if (!newest || ms > *newest)
            newest = ms;
    };
    if (!meta.exists)
        return newest;
    const FirestoreValue stamps = meta.get(syncfields::stamps);
    if (stamps.type() == FirestoreValue::Type::map) {
        const cloud::FirestoreMap byDevice = stamps.toMap();
        for (auto it = byDevice.cbegin(); it != byDevice.cend(); ++it) {
            if (it.key() != deviceId)
                consider(it.value());
        }
    }
    const FirestoreValue by = meta.get(syncfields::changedBy);
    // A last pusher that is not named counts as another device. With stamps A=100 and B=250,
    // changedBy A and changedAt 300, device A gets 250 and device B gets 300.
    if (by.type() != FirestoreValue::Type::string || by.toString() != deviceId)
        consider(meta.get(syncfields::changedAt));
    return newest;
}

namespace {

// Notes that everything pushed up to `changedAt` has been pulled (or was this device's own).
QCoro::Task<void> storePulledThrough(SyncContext ctx, std::optional<qint64> changedAt) {
    if (!changedAt)
        co_return;
    const QString key = prefkeys::syncPulledThrough(ctx.uid);
    // This mark only moves forward. The default of -1 lets even a change time of 0 be stored the
    // first time.
    if (ctx.prefs->getInt(key).value_or(-1) >= *changedAt)
        co_return;
    auto storing = ctx.prefs->setInt(key, *changedAt);
    co_await storing;
}

qint64 updatedAtOf(const DocumentSnapshot& doc) {
    const FirestoreValue v = doc.get(syncfields::updatedAt);
    if (v.type() == FirestoreValue::Type::timestamp)
        return v.toTimestamp().toMilliseconds();
    // The result feeds a maximum, so a document without a usable time cannot move the cursor.
    return 0;
}

std::optional<qint64> changedAtOf(const DocumentSnapshot& meta) {
    if (!meta.exists)
        return std::nullopt;
    const FirestoreValue v = meta.get(syncfields::changedAt);
    if (v.type() != FirestoreValue::Type::timestamp)
        return std::nullopt;
    return v.toTimestamp().toMilliseconds();
}

QCoro::Task<QList<DocumentSnapshot>> readPage(SyncContext ctx, Query query) {
    auto running = ctx.cloud().runQuery(std::move(query));
    auto limited = async::withTimeout(std::move(running), ctx.cloudLimit);
    co_return co_await std::move(limited);
}

// One page applied in one local transaction: all of it or, on a failure, none of it (the
// apply flag included).
QCoro::Task<ApplyOutcome> applyInTransaction(SyncContext ctx, SyncTable table,
                                             QList<DocumentSnapshot> page, bool full) {
    auto beginning = ctx.db.beginTransaction();
    const SqlTransaction txn = co_await beginning;
    auto applying = applyPage(txn, ctx, table, std::move(page), full);
    ApplyOutcome outcome = co_await applying;
    auto committing = txn.commit();
    co_await committing;
    co_return outcome;
}

}  // namespace

QCoro::Task<void> SyncPull::notePulledThrough(SyncContext ctx, qint64 changedAt) {
    for (const SyncTable& table : syncTables()) {
        const QString cursorKey = prefkeys::syncPulled(ctx.uid, table.table);
        // A cursor that is already further on is left alone.
        if (ctx.prefs->getInt(cursorKey).value_or(0) < changedAt) {
            auto storing = ctx.prefs->setInt(cursorKey, changedAt);
            co_await storing;
        }
    }
    // Stored after the cursors, because a later pull that finds this mark up to date reads no
    // documents at all.
    auto seeing = ctx.prefs->setInt(prefkeys::syncSeenChange(ctx.uid), changedAt);
    co_await seeing;
    auto noting = storePulledThrough(ctx, std::optional<qint64>(changedAt));
    co_await noting;
}

QCoro::Task<PullResult> SyncPull::pull(SyncContext ctx, bool full, PullEffectsRunner effects) {
    PullResult result;
    auto readingMeta = readSyncMeta(ctx);
    const DocumentSnapshot meta = co_await readingMeta;
    const std::optional<qint64> changedAt = changedAtOf(meta);
    const QString seenKey = prefkeys::syncSeenChange(ctx.uid);
    // A full pull never takes this way out, and neither does one whose metadata has no change
    // time. The result then has no seen keys, which says nothing about what the account holds.
    if (!full && changedAt && ctx.prefs->getInt(seenKey).value_or(-1) >= *changedAt) {
        result.upToDate = true;
        auto noting = storePulledThrough(ctx, changedAt);
        co_await noting;
        co_return result;
    }

    PullEffects all;
    try {
        for (const SyncTable& table : syncTables()) {
            const QString cursorKey = prefkeys::syncPulled(ctx.uid, table.table);
            const qint64 cursor = full ? 0 : ctx.prefs->getInt(cursorKey).value_or(0);
            Query query = Query(ctx.collectionPath(table.table)).orderBy(syncfields::updatedAt);
            if (cursor > 0) {
                // Goes back 15 seconds, so that a document that became visible late with a
                // slightly older time is still found: a cursor of 100000 reads from 85000.
                // Documents in that span can be read and applied more than once.
                const qint64 from = std::max<qint64>(cursor - kCursorRewindMs, 0);
                query = query.where(syncfields::updatedAt, Query::Op::greater,
                                    FirestoreValue(cloud::Timestamp::fromMilliseconds(from)));
            }
            // Starting from the cursor keeps it from falling back when only documents from the
            // rewound span come in.
            qint64 newest = cursor;
            std::optional<DocumentSnapshot> last;
            PullEffects tableEffects;
            for (;;) {
                // The next page starts after the last document by its update time and its name:
                // the documents of one push share one update time.
                Query page = query.limit(kPageSize);
                if (last)
                    page = page.startAfterDocument(*last);
                auto reading = readPage(ctx, std::move(page));
                QList<DocumentSnapshot> docs = co_await reading;
                if (docs.isEmpty())
                    break;
                for (const DocumentSnapshot& doc : docs)
                    newest = std::max(newest, updatedAtOf(doc));
                last = docs.last();
                // The size has to be taken before `docs` is moved into the call below. A full page
                // may also be the last one, and the next read then comes back empty: 600 documents
                // take three reads.
                const bool more = docs.size() >= kPageSize;
                auto applying = applyInTransaction(ctx, table, std::move(docs), full);
                const ApplyOutcome outcome = co_await applying;
                result.seen[table.table].unite(outcome.seen);
                if (outcome.wrote)
                    result.changed.insert(table.table);
                tableEffects.add(outcome.effects);
                if (!more)
                    break;
            }
            // Children whose parent was missing hold the cursor just before the oldest of them, so
            // the next pull reads them again. With newest at 900000 and an orphan at 700000,
            // 699999 is stored.
            const auto orphan = tableEffects.orphanMinUpdatedAt.constFind(table.table);
            if (orphan != tableEffects.orphanMinUpdatedAt.constEnd())
                newest = std::min(newest, *orphan - 1);
            all.add(tableEffects);
            // Tests for a difference and not for growth, since orphans can push the value below
            // the old cursor. A full pull stores its result even when that is 0.
            if (newest != cursor || full) {
                auto storing = ctx.prefs->setInt(cursorKey, newest);
                co_await storing;
            }
        }
    } catch (...) {
        // Pages already applied stay applied: the app shows them.
        ctx.tell(result.changed + all.extraTables);
        // The cursor of the table that failed has not been stored, so its pages are read again
        // next time; tables already finished keep theirs.
        throw;
    }
    // With orphans left, the seen mark stays as it was, so the next pull does not stop at the
    // early return. The time stored was read before the documents, so a push that arrives during
    // this pull still shows as new.
    if (changedAt && all.orphanMinUpdatedAt.isEmpty()) {
        auto storing = ctx.prefs->setInt(seenKey, *changedAt);
        co_await storing;
    }
    auto noting = storePulledThrough(ctx, changedAt);
    co_await noting;
    if (effects) {
        try {
            auto running = effects(all);
            co_await running;
        } catch (const std::exception&) {
            // Reminders and calendar entries are side effects: the pull itself stands.
        }
    }
    result.changed.unite(all.extraTables);
    // An empty set is not announced, so a pull that wrote nothing stays silent.
    ctx.tell(result.changed);
    co_return result;
}

}  // namespace brevola

/*
 * Turns the rows named in the outbox into cloud documents, commits them in batches and records
 * locally what became of each. One round of the push reads up to 400 outbox rows, looks up their
 * local data and the keys they refer to, builds the writes, commits them, then updates the outbox
 * and the held rows. A commit can report that another device wrote first; the push then stops, and
 * the function wrapped around it pulls and pushes again. Local bookkeeping follows the commit, so
 * a push that fails in between leaves that round's rows in the outbox to be sent again.
 */
#include "services/synchronization/sync_push.h"

#include "cloud/cloud_error.h"
#include "models/task_stats_model.h"
#include "services/debug_console.h"
#include "services/preferences/preference_keys.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_local_rows.h"
#include "services/synchronization/sync_values.h"

#include <qcoro/qcorofuture.h>
#include <QSet>

namespace brevola {

using cloud::FirestoreArray;
using cloud::FirestoreMap;
using cloud::FirestoreValue;
using cloud::Write;

namespace {

// One outbox entry as it stood when the batch was read. The revision is kept so that the entry can
// later be removed only if it is still the same one; the edit time is absent when syncEdits has no
// row for the key.
struct OutboxRow {
    QString table;
    QString key;
    qint64 rev = 0;
    std::optional<qint64> editedAt;
};

// What the batch's local rows need besides themselves: their parents' keys and, for per-day
// rows, the keys of the steps they name.
struct BatchRows {
    QHash<QString, QHash<QString, SqlRow>> rows;        // table → key → row
    QHash<QString, QHash<qint64, QString>> parentKeys;  // table → parent id → parent key
    QHash<qint64, QString> stepKeys;                    // step id → step key
};

// Collects in bulk what the batch needs: the keys are grouped by table, so each known table is
// read once, and parents and steps are resolved by id afterwards. Unknown tables are skipped here,
// and the push drops their rows. A key that finds no local row is simply absent from the result,
// which the push reads as a deletion.
QCoro::Task<BatchRows> readBatchRows(SqlExecutor db, QList<OutboxRow> outbox) {
    QHash<QString, QStringList> keys;
    for (const OutboxRow& row : outbox) keys[row.table].append(row.key);
    BatchRows batch;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const std::optional<SyncTable> table = syncTableNamed(it.key());
        if (!table)
            continue;
        auto reading = localRowsByKey(db, *table, it.value());
        QHash<QString, SqlRow> rows = co_await reading;
        if (table->isChild()) {
            QSet<qint64> parentIds;
            QSet<qint64> stepIds;
            for (const SqlRow& row : rows) {
                parentIds.insert(row.value(table->parentColumn).toLongLong());
                if (table->table == QStringLiteral("tasksStats")) {
                    const QVariant stored = row.value(QStringLiteral("stepsDoneToday"));
                    if (!stored.isNull()) {
                        // A step list that cannot be split counts as empty, so the row is still
                        // sent, without any step keys.
                        const auto ids = TaskStatsModel::splitSteps(stored.toString());
                        for (qint64 id : ids.value_or(QList<qint64>())) stepIds.insert(id);
                    }
                }
            }
            const SyncTable parent = *table->parent();
            auto parents = keysByIds(db, parent.table, parent.keyColumn,
                                     QList<qint64>(parentIds.begin(), parentIds.end()));
            batch.parentKeys.insert(table->table, co_await parents);
            if (!stepIds.isEmpty()) {
                auto steps = keysByIds(db, QStringLiteral("steps"), QStringLiteral("firestoreID"),
                                       QList<qint64>(stepIds.begin(), stepIds.end()));
                const QHash<qint64, QString> found = co_await steps;
                for (auto s = found.cbegin(); s != found.cend(); ++s)
                    batch.stepKeys.insert(s.key(), s.value());
            }
        }
        // The rows are moved into the batch last, because the loop above still reads them to
        // gather parent and step ids.
        batch.rows.insert(table->table, std::move(rows));
    }
    co_return batch;
}

// The document's data fields of a local row (no metadata yet); none for a child whose parent
// has no key.
std::optional<FirestoreMap> cloudData(const SyncTable& table, const SqlRow& row,
                                      const BatchRows& batch) {
    FirestoreMap fields;
    const bool stats = table.table == QStringLiteral("tasksStats");
    for (const QString& column : table.columns) {
        if (stats && column == QStringLiteral("stepsDoneToday"))
            continue;
        fields.insert(column, cloudValue(row.value(column)));
    }
    // Step ids are replaced by step keys before they leave the device. A null column becomes a
    // null field, while a stored list becomes an array, even an empty one. With ids 3 and 7 where
    // just step 3 has a key "a", the field is the array holding "a".
    if (stats) {
        const QVariant stored = row.value(QStringLiteral("stepsDoneToday"));
        if (stored.isNull()) {
            fields.insert(syncfields::stepKeysDoneToday, FirestoreValue());
        } else {
            FirestoreArray keys;
            const auto ids = TaskStatsModel::splitSteps(stored.toString());
            for (qint64 id : ids.value_or(QList<qint64>())) {
                const QString key = batch.stepKeys.value(id);
                if (!key.isEmpty())  // a step that is gone (or has no key) is not named
                    keys.append(FirestoreValue(key));
            }
            fields.insert(syncfields::stepKeysDoneToday, FirestoreValue(keys));
        }
    }
    if (table.isChild()) {
        const qint64 parentId = row.value(table.parentColumn).toLongLong();
        const QString parentKey = batch.parentKeys.value(table.table).value(parentId);
        // The lookup gives an empty string both for a parent that was not found and for one
        // without a key. Either way the caller gets no document and drops the row from the outbox.
        if (parentKey.isEmpty())
            return std::nullopt;
        fields.insert(table.parentKeyField, FirestoreValue(parentKey));
    }
    return fields;
}

// What a batch's commit came to: the documents (by their place in the batch) stored, those
// the server refused on their own, and whether another device wrote first.
struct Committed {
    QList<int> stored;
    QList<int> refused;
    bool remoteFirst = false;
};

// One transaction: when `since` is given, the metadata is read inside it first, and a push
// of another device after `since` ends it unwritten (false): that change is pulled before
// anything of this device is written over it.
QCoro::Task<bool> commitOnce(SyncContext ctx, QList<Write> writes, std::optional<qint64> since) {
    cloud::FirestoreClient& client = ctx.cloud();
    // The client is not owned here and may be destroyed while a call is awaited, so this guard is
    // checked after an await before the client is used again.
    QPointer<cloud::FirestoreClient> alive(&client);
    auto beginning = client.beginTransaction();
    const QString transaction = co_await beginning;
    if (!alive)
        throw SyncAborted();
    if (since) {
        auto reading = client.batchGet({ctx.metaPath()}, transaction);
        const QList<cloud::DocumentSnapshot> meta = co_await reading;
        if (!alive)
            throw SyncAborted();
        const std::optional<qint64> foreign =
            meta.isEmpty() ? std::nullopt : newestForeignChange(meta.first(), ctx.deviceId);
        // A stamp equal to the last pull counts as already pulled: with a last pull at 500, a
        // stamp of 500 lets the commit go on and 501 ends it.
        if (foreign && *foreign > *since) {
            try {
                auto rollingBack = client.rollback(transaction);
                co_await rollingBack;
            } catch (const std::exception&) {
                // an unfinished transaction ends on its own
            }
            co_return false;
        }
    }
    const FirestoreValue now = FirestoreValue::serverTimestamp();
    // The metadata stamp goes into the same transaction as the documents, so other devices cannot
    // see one without the other. The stamp is filed under this device's id, and both times are the
    // server's, which keeps device clocks out of the comparison.
    writes.append(Write::merge(
        ctx.metaPath(), {{syncfields::changedAt, now},
                         {syncfields::changedBy, FirestoreValue(ctx.deviceId)},
                         {syncfields::stamps, FirestoreValue(FirestoreMap{{ctx.deviceId, now}})}}));
    auto committing = client.commit(std::move(writes), transaction);
    co_await committing;
    co_return true;
}

// Counts attempts, the first included: an ABORTED on the fourth is thrown to the caller. Each half
// of a split batch starts its own count.
constexpr int kContentionRetries = 4;

// Commits the documents; a transaction that lost to another device's at the same moment
// ("ABORTED") is tried again, and a batch the server refuses as invalid is split until each
// refused document stands alone, so that one document never holds back the others.
QCoro::Task<Committed> commitDocuments(SyncContext ctx, QList<Write> docs, QList<int> places,
                                       std::optional<qint64> since) {
    Committed out;
    bool split = false;
    for (int attempt = 0;; ++attempt) {
        QString code;
        // The time limit covers a whole attempt, from opening the transaction to its commit.
        // Errors other than the two codes handled below leave this function, and the push with it.
        try {
            auto committing = commitOnce(ctx, docs, since);
            auto limited = async::withTimeout(std::move(committing), ctx.cloudLimit);
            const bool written = co_await std::move(limited);
            if (written)
                out.stored = places;
            else
                out.remoteFirst = true;
            co_return out;
        } catch (const cloud::CloudError& error) {
            code = error.code();
            if (code != QStringLiteral("ABORTED") && code != QStringLiteral("INVALID_ARGUMENT"))
                throw;
            if (code == QStringLiteral("ABORTED") && attempt + 1 >= kContentionRetries)
                throw;
        }
        if (code == QStringLiteral("INVALID_ARGUMENT")) {
            split = true;
            break;
        }
    }
    if (split && docs.size() == 1) {
        out.refused = places;
        co_return out;
    }
    // Documents and places are cut at the same index, so each place still belongs to its document.
    // Take four documents of which the third is invalid: 0 and 1 are stored together, 2 and 3 are
    // refused and split again, 2 is refused alone and 3 is stored. The result is stored 0, 1, 3
    // and refused 2.
    const qsizetype half = docs.size() / 2;
    for (int part = 0; part < 2; ++part) {
        const qsizetype from = part == 0 ? 0 : half;
        const qsizetype count = part == 0 ? half : docs.size() - half;
        auto committing =
            commitDocuments(ctx, docs.mid(from, count), places.mid(from, count), since);
        const Committed done = co_await committing;
        out.stored += done.stored;
        out.refused += done.refused;
        // The second half is not tried once another device is found to have written. What the
        // first half stored stays in the result, so that the push can still take those rows out of
        // the outbox.
        if (done.remoteFirst) {
            out.remoteFirst = true;
            break;
        }
    }
    co_return out;
}

// Shortens keys for the log alone: a key of 75 characters is printed as its first 60 and three
// dots.
QString shortKey(const QString& key) {
    return key.size() > 60 ? key.left(60) + QStringLiteral("...") : key;
}

}  // namespace

// Each round is a full push, followed by a pull if another device was first; after the fourth such
// round the error is thrown. The counts in the report belong to the last push, so rows sent by an
// earlier round are not in them.
QCoro::Task<SyncPush::Report> pushAfterOthers(SyncContext ctx, PullEffectsRunner effects) {
    constexpr int kRounds = 4;
    bool pulled = false;
    for (int round = 0; round < kRounds; ++round) {
        auto pushing = SyncPush::push(ctx);
        SyncPush::Report report = co_await pushing;
        report.pulledFirst = pulled;
        if (!report.remoteFirst)
            co_return report;
        auto pulling = SyncPull::pull(ctx, false, effects);
        co_await pulling;
        pulled = true;
    }
    throw std::runtime_error("other devices kept pushing; this device's changes wait");
}

// Has to run before a push, whose queries use syncEdits and syncHeld.
QCoro::Task<void> ensureLocalSyncTables(SqlExecutor db) {
    SqlBatch batch = db.batch();
    for (const QString& statement : localSyncTableStatements()) batch.execute(statement);
    auto creating = batch.commit(true);
    co_await creating;
}

QCoro::Task<int> heldRowCount(SqlExecutor db) {
    auto counting = db.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM syncHeld"));
    const SqlRows rows = co_await counting;
    co_return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("n")).toInt();
}

QCoro::Task<SyncPush::Report> SyncPush::push(SyncContext ctx, bool guarded) {
    Report report;
    // Read once, before the first batch, and used for each transaction of this push. Without a
    // saved pull it is -1, so a change of another device with any ordinary timestamp stops the
    // push.
    const std::optional<qint64> since =
        guarded ? std::optional<qint64>(
                      ctx.prefs->getInt(prefkeys::syncPulledThrough(ctx.uid)).value_or(-1))
                : std::nullopt;
    for (int round = 0; round < kMaxBatches; ++round) {
        auto reading = ctx.db.rawQuery(
            QStringLiteral(
                "SELECT o.tbl AS tbl, o.k AS k, o.rev AS rev, e.at AS at FROM syncOutbox o "
                "LEFT JOIN syncEdits e ON e.tbl = o.tbl AND e.k = o.k LIMIT ") +
            QString::number(kBatchRows));
        const SqlRows outboxRows = co_await reading;
        if (outboxRows.isEmpty())
            break;
        QList<OutboxRow> outbox;
        for (const SqlRow& row : outboxRows) {
            const QVariant at = row.value(QStringLiteral("at"));
            outbox.append({row.value(QStringLiteral("tbl")).toString(),
                           row.value(QStringLiteral("k")).toString(),
                           row.value(QStringLiteral("rev")).toLongLong(),
                           at.isNull() ? std::nullopt : std::optional<qint64>(at.toLongLong())});
        }
        auto readingRows = readBatchRows(ctx.db, outbox);
        const BatchRows batch = co_await readingRows;

        QList<Write> writes;
        // Entry i of the queued rows belongs to write i: both lists grow together, and the places
        // returned by the commit are indexes into this one. Rows that are dropped or held add to
        // neither list.
        QList<OutboxRow> queued, dropped;
        QList<std::pair<OutboxRow, int>> held;
        qint64 sum = 0;
        bool stopped = false;
        for (const OutboxRow& row : outbox) {
            const std::optional<SyncTable> table = syncTableNamed(row.table);
            if (!table) {
                dropped.append(row);
                continue;
            }
            // A shared empty table that outlives the loop, so the reference below can bind to it
            // when no rows were read for this table.
            static const QHash<QString, SqlRow> none;
            const auto tableRows = batch.rows.constFind(row.table);
            const QHash<QString, SqlRow>& rows =
                tableRows == batch.rows.constEnd() ? none : *tableRows;
            const auto local = rows.constFind(row.key);
            // An outbox entry without a local row stands for a deletion and is sent as a document
            // with metadata and no data fields.
            const bool tombstone = local == rows.constEnd();
            if (!SyncTable::namesDocument(row.key)) {
                // No document can carry this key: a deleted row never reached the cloud, a
                // present one stays on this device until its key changes.
                if (tombstone) {
                    dropped.append(row);
                } else {
                    debugPrint(QStringLiteral("[sync] ") + row.table + QLatin1Char('/') +
                               shortKey(row.key) +
                               QStringLiteral(" has a key no cloud document can have, kept local"));
                    held.append({row, 0});
                }
                continue;
            }
            FirestoreMap fields;
            // A tombstone's flat share of the batch size, as it has no data to measure.
            int estimate = 64;
            if (!tombstone) {
                std::optional<FirestoreMap> data = cloudData(*table, *local, batch);
                if (!data) {
                    dropped.append(row);
                    continue;
                }
                estimate = estimatedBytes(*data);
                if (estimate > kMaxDocumentBytes) {
                    debugPrint(QStringLiteral("[sync] ") + row.table + QLatin1Char('/') + row.key +
                               QStringLiteral(" too large for the cloud, kept local"));
                    held.append({row, estimate});
                    continue;
                }
                fields = std::move(*data);
            }
            // The first document goes out whatever its size, so a round with something to send
            // makes progress. Four documents at the limit of 921,600 come to 3,686,400 bytes and
            // fit into 4,194,304; a fifth would make 4,608,000 and ends the batch. The row that
            // did not fit is in none of the lists, so it stays in the outbox for the next round.
            sum += estimate;
            if (!writes.isEmpty() && sum > kBatchBytes) {
                stopped = true;
                break;
            }
            // Metadata is added after the size estimate, which covers the data fields alone. The
            // deletion time is written for living rows too, as null, so a row that comes back
            // after a deletion replaces its tombstone.
            fields.insert(syncfields::updatedAt, FirestoreValue::serverTimestamp());
            fields.insert(syncfields::device, FirestoreValue(ctx.deviceId));
            fields.insert(syncfields::key, FirestoreValue(row.key));
            fields.insert(syncfields::deletedAt,
                          tombstone ? FirestoreValue::serverTimestamp() : FirestoreValue());
            if (row.editedAt)
                fields.insert(syncfields::editedAt, FirestoreValue(std::int64_t(*row.editedAt)));
            writes.append(Write::set(
                ctx.collectionPath(row.table) + QLatin1Char('/') + SyncTable::documentId(row.key),
                std::move(fields)));
            queued.append(row);
        }

        Committed committed;
        if (!writes.isEmpty()) {
            QList<int> places;
            for (int i = 0; i < writes.size(); ++i) places.append(i);
            auto committing = commitDocuments(ctx, std::move(writes), places, since);
            committed = co_await committing;
        }
        QList<OutboxRow> handled;
        // Runs also when another device was first, as part of a split batch may have been stored
        // before that was noticed.
        for (int place : committed.stored) handled.append(queued.at(place));
        for (int place : committed.refused) {
            const OutboxRow& row = queued.at(place);
            debugPrint(QStringLiteral("[sync] the cloud refused ") + row.table + QLatin1Char('/') +
                       shortKey(row.key) + QStringLiteral(", kept local"));
            held.append({row, 0});
        }

        SqlBatch done = ctx.db.batch();
        // Matching the revision protects changes made during the commit. If a row was read at
        // revision 5 and is at 6 by now, this deletes nothing and the entry waits for the next
        // push.
        const QString removeSql =
            QStringLiteral("DELETE FROM syncOutbox WHERE tbl = ? AND k = ? AND rev = ?");
        // Has to run after the outbox deletion: the edit time goes only if no outbox entry is left
        // for the key, so a row changed meanwhile keeps it.
        const QString forgetEdit = QStringLiteral(
            "DELETE FROM syncEdits WHERE tbl = ? AND k = ? AND NOT EXISTS "
            "(SELECT 1 FROM syncOutbox WHERE tbl = ? AND k = ?)");
        for (const OutboxRow& row : handled) {
            done.execute(removeSql, {row.table, row.key, row.rev});
            done.execute(forgetEdit, {row.table, row.key, row.table, row.key});
            // A row held by an earlier push has now reached the cloud and must no longer count as
            // held.
            done.execute(QStringLiteral("DELETE FROM syncHeld WHERE tbl = ? AND k = ?"),
                         {row.table, row.key});
        }
        for (const OutboxRow& row : dropped) {
            done.execute(removeSql, {row.table, row.key, row.rev});
            done.execute(forgetEdit, {row.table, row.key, row.table, row.key});
        }
        // The held entry and the outbox removal go into one batch. The edit time is left in place,
        // and a size of 0 marks rows held for a reason other than their size.
        for (const auto& [row, bytes] : held) {
            done.execute(QStringLiteral("INSERT OR REPLACE INTO syncHeld(tbl, k, rev, bytes) "
                                        "VALUES(?, ?, ?, ?)"),
                         {row.table, row.key, row.rev, bytes});
            done.execute(removeSql, {row.table, row.key, row.rev});
        }
        if (done.size() > 0) {
            auto committing = done.commit(true);
            co_await committing;
        }
        report.sent += int(handled.size());
        report.dropped += int(dropped.size());
        report.held += int(held.size());
        if (committed.remoteFirst) {
            report.remoteFirst = true;
            break;
        }
        // A short read with nothing cut off or refused means the outbox was covered, so no further
        // query is needed. Exactly 400 rows lead to another round, which ends at once if it finds
        // nothing.
        if (outbox.size() < kBatchRows && !stopped && committed.refused.isEmpty())
            break;
        report.more = round + 1 == kMaxBatches;
    }
    co_return report;
}

}  // namespace brevola

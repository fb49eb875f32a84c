#include "services/synchronization/sync_push.h"

#include "models/task_stats_model.h"
#include "services/debug_console.h"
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

struct OutboxRow {
    QString table;
    QString key;
    qint64 rev = 0;
};

// What the batch's local rows need besides themselves: their parents' keys and, for per-day
// rows, the keys of the steps they name.
struct BatchRows {
    QHash<QString, QHash<QString, SqlRow>> rows;        // table → key → row
    QHash<QString, QHash<qint64, QString>> parentKeys;  // table → parent id → parent key
    QHash<qint64, QString> stepKeys;                    // step id → step key
};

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
        if (parentKey.isEmpty())
            return std::nullopt;
        fields.insert(table.parentKeyField, FirestoreValue(parentKey));
    }
    return fields;
}

QCoro::Task<void> commitInTransaction(QPointer<cloud::FirestoreClient> client,
                                      QList<Write> writes) {
    if (!client)
        throw SyncAborted();
    auto beginning = client->beginTransaction();
    const QString transaction = co_await beginning;
    if (!client)
        throw SyncAborted();
    auto committing = client->commit(std::move(writes), transaction);
    co_await committing;
}

}  // namespace

QCoro::Task<void> ensureHeldTable(SqlExecutor db) {
    auto creating = db.execute(heldTableStatement());
    co_await creating;
}

QCoro::Task<int> heldRowCount(SqlExecutor db) {
    auto counting = db.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM syncHeld"));
    const SqlRows rows = co_await counting;
    co_return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("n")).toInt();
}

QCoro::Task<SyncPush::Report> SyncPush::push(SyncContext ctx) {
    Report report;
    for (int round = 0; round < kMaxBatches; ++round) {
        auto reading = ctx.db.rawQuery(QStringLiteral("SELECT tbl, k, rev FROM syncOutbox LIMIT ") +
                                       QString::number(kBatchRows));
        const SqlRows outboxRows = co_await reading;
        if (outboxRows.isEmpty())
            break;
        QList<OutboxRow> outbox;
        for (const SqlRow& row : outboxRows) {
            outbox.append({row.value(QStringLiteral("tbl")).toString(),
                           row.value(QStringLiteral("k")).toString(),
                           row.value(QStringLiteral("rev")).toLongLong()});
        }
        auto readingRows = readBatchRows(ctx.db, outbox);
        const BatchRows batch = co_await readingRows;

        QList<Write> writes;
        QList<OutboxRow> handled, dropped;
        QList<std::pair<OutboxRow, int>> held;
        qint64 sum = 0;
        bool stopped = false;
        for (const OutboxRow& row : outbox) {
            const std::optional<SyncTable> table = syncTableNamed(row.table);
            if (!table) {
                dropped.append(row);
                continue;
            }
            static const QHash<QString, SqlRow> none;
            const auto tableRows = batch.rows.constFind(row.table);
            const QHash<QString, SqlRow>& rows =
                tableRows == batch.rows.constEnd() ? none : *tableRows;
            const auto local = rows.constFind(row.key);
            const bool tombstone = local == rows.constEnd();
            FirestoreMap fields;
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
            sum += estimate;
            if (!writes.isEmpty() && sum > kBatchBytes) {
                stopped = true;
                break;
            }
            fields.insert(syncfields::updatedAt, FirestoreValue::serverTimestamp());
            fields.insert(syncfields::device, FirestoreValue(ctx.deviceId));
            fields.insert(syncfields::key, FirestoreValue(row.key));
            fields.insert(syncfields::deletedAt,
                          tombstone ? FirestoreValue::serverTimestamp() : FirestoreValue());
            writes.append(Write::set(
                ctx.collectionPath(row.table) + QLatin1Char('/') + SyncTable::documentId(row.key),
                std::move(fields)));
            handled.append(row);
        }

        if (!writes.isEmpty()) {
            writes.append(Write::merge(ctx.metaPath(),
                                       {{syncfields::changedAt, FirestoreValue::serverTimestamp()},
                                        {syncfields::changedBy, FirestoreValue(ctx.deviceId)}}));
            auto committing = commitInTransaction(ctx.firestore, std::move(writes));
            auto limited = async::withTimeout(std::move(committing), ctx.cloudLimit);
            co_await std::move(limited);
        }

        SqlBatch done = ctx.db.batch();
        const QString removeSql =
            QStringLiteral("DELETE FROM syncOutbox WHERE tbl = ? AND k = ? AND rev = ?");
        for (const OutboxRow& row : handled) {
            done.execute(removeSql, {row.table, row.key, row.rev});
            done.execute(QStringLiteral("DELETE FROM syncHeld WHERE tbl = ? AND k = ?"),
                         {row.table, row.key});
        }
        for (const OutboxRow& row : dropped) done.execute(removeSql, {row.table, row.key, row.rev});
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
        if (outbox.size() < kBatchRows && !stopped)
            break;
    }
    co_return report;
}

}  // namespace brevola

#pragma once
// Bulk lookups of local rows by their sync keys, so that a page or a batch of many keys
// costs a few statements rather than a few per key.

#include "platform/database/sql_executor.h"
#include "services/synchronization/sync_table.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>
#include <optional>

namespace brevola {

// A per-day row's key split into the task's key and the day ("k1_2024-03-05" → k1,
// 2024-03-05); none when there is no "_" after the first character.
std::optional<std::pair<QString, QString>> splitStatsKey(const QString& key);

// The local row (every column) of each key that has one; one row per key at most.
QCoro::Task<QHash<QString, SqlRow>> localRowsByKey(SqlExecutor db, SyncTable table,
                                                   QStringList keys);

// Keys of rows by their local ids (ids without a row, or with an empty key, are left out).
QCoro::Task<QHash<qint64, QString>> keysByIds(SqlExecutor db, QString table, QString keyColumn,
                                              QList<qint64> ids);

// Local ids of rows by their keys (keys without a row are left out).
QCoro::Task<QHash<QString, qint64>> idsByKeys(SqlExecutor db, QString table, QString keyColumn,
                                              QStringList keys, QString extraWhere = {},
                                              SqlArgs extraArgs = {});

// A row of one table that waits to be sent: its outbox revision and when it was changed
// (none when the change is older than the note of edit times), or kept local for good.
struct PendingChange {
    qint64 rev = 0;
    std::optional<qint64> editedAt;  // ms since the epoch, the database's clock
    bool held = false;
};
// The rows of one table in the outbox or kept local, by key.
QCoro::Task<QHash<QString, PendingChange>> pendingChanges(SqlExecutor db, QString table);

// The engine's own tables beside the change capture: the rows kept on this device because
// the cloud cannot take them, and the time of each queued change (noted by a trigger on the
// outbox).
QStringList localSyncTableStatements();

}  // namespace brevola

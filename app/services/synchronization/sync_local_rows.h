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

// The keys of rows in the outbox, or kept local, for one table.
QCoro::Task<QSet<QString>> pendingKeys(SqlExecutor db, QString table);

// The table of rows kept on this device because the cloud cannot take them.
QString heldTableStatement();

}  // namespace brevola

#pragma once

#include "platform/database/sql_executor.h"

#include <qcoro/qcorotask.h>

#include <QStringList>

namespace brevola {

inline constexpr int kDatabaseVersion = 21;
inline const QString kDatabaseName = QStringLiteral("database.db");

// The nine content tables, in the order a fresh file creates them.
const QStringList& contentTables();
// The CREATE TABLE statement of one content table.
QString createTableStatement(const QString& table);
// The index statements, in order.
const QStringList& indexStatements();

QCoro::Task<void> createIndices(SqlExecutor db);
// Adds missing synchronised columns, then the outbox, flag table and triggers. Never fails:
// a failure stops the rest and is printed.
QCoro::Task<void> createSyncSchema(SqlExecutor db);

// The open callbacks of "database.db".
QCoro::Task<void> configureDatabase(SqlExecutor db);
QCoro::Task<void> onCreateDatabase(SqlExecutor db, int version);
QCoro::Task<void> onUpgradeDatabase(SqlExecutor db, int oldVersion, int newVersion);
QCoro::Task<void> onOpenDatabase(SqlExecutor db);

}  // namespace brevola

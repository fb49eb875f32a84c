#pragma once

#include "platform/database/sql_database.h"

#include <qcoro/qcorotask.h>

namespace brevola {

// Start-up step "database": checks the SQLite engine and points the database factory at the
// folder "databases" under the application-support directory.
QCoro::Task<void> initDatabaseFactory();

// The one open "database.db" (schema version 21). Every caller, also those that come while the
// open is still running, shares one open; after a failed open the next call opens again.
QCoro::Task<SqlDatabase> database();

// Deletes every content row (sign-out, account deletion, dropping local data) in one
// transaction, with the change capture silenced and the outbox emptied.
QCoro::Task<void> emptyDatabase();
// The same on a given open of the file (a synchronisation engine working on its own open).
QCoro::Task<void> emptyDatabaseOn(SqlDatabase db);

// Opens a database file at `path` with this schema (create, upgrade, change capture), apart
// from the shared open: tests and benchmarks that stand for several devices use it.
QCoro::Task<SqlDatabase> openDatabaseAt(QString path);

// Closes the open database and forgets it, so that the next database() opens the file anew.
QCoro::Task<void> closeDatabase();

}  // namespace brevola

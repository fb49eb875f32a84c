#pragma once

#include "platform/database/sql_batch.h"
#include "platform/database/sql_executor.h"
#include "platform/database/sql_transaction.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace brevola {

class SqlDatabase;

// The version callbacks of an open. Each gets the executor to use: the database itself for
// configure and open, the open transaction for create, upgrade and downgrade.
struct SqlOpenOptions {
    int version = 0;  // 0: the stored version is neither read nor written
    std::function<QCoro::Task<void>(SqlExecutor)> onConfigure;
    std::function<QCoro::Task<void>(SqlExecutor, int)> onCreate;          // (db, version)
    std::function<QCoro::Task<void>(SqlExecutor, int, int)> onUpgrade;    // (db, old, new)
    std::function<QCoro::Task<void>(SqlExecutor, int, int)> onDowngrade;  // (db, old, new)
    std::function<QCoro::Task<void>(SqlExecutor)> onOpen;
    bool readOnly = false;
};

// One open SQLite database behind one worker thread (a value handle; copies share it).
// Open: configure, then, by the stored version (PRAGMA user_version), create on a fresh file
// or upgrade an older one inside one transaction that also stores the new version, then
// open. A stored version above the requested one without a downgrade callback is left as it
// is. A failure anywhere closes the file and fails the open.
class SqlDatabase : public SqlExecutor {
public:
    SqlDatabase() = default;

    static QCoro::Task<SqlDatabase> open(QString path, SqlOpenOptions options);

    // Waits for any transaction in progress, then BEGIN IMMEDIATE.
    QCoro::Task<SqlTransaction> beginTransaction() const;
    // Runs body inside a transaction: committed when it returns, rolled back when it throws
    // (the exception is passed on). Not for use from inside another transaction's body on the
    // same database: it would wait for itself.
    QCoro::Task<void> transaction(std::function<QCoro::Task<void>(SqlExecutor)> body) const;

    QFuture<int> version() const;
    QFuture<void> setVersion(int version) const;
    // Closes the file after the statements issued so far; later statements fail.
    QFuture<void> close() const;

private:
    explicit SqlDatabase(std::shared_ptr<SqlDatabaseCore> core)
        : SqlExecutor(std::move(core), 0, {}) {}
};

}  // namespace brevola

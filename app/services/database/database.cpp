/*
 * Holds the single shared open of the app's database and the operations on it as a whole: opening,
 * closing and emptying. Callers reach the handle through database(), which joins or starts the
 * shared open. openDatabaseAt uses the same version and callbacks but stays apart from it.
 * Emptying runs as one batch inside a transaction.
 */
#include "services/database/database.h"

#include "platform/database/sql_batch.h"
#include "platform/database/sql_database_factory.h"
#include "services/database/database_schema.h"

#include "base/async/shared_future.h"

#include <qcoro/qcorofuture.h>

namespace brevola {

namespace {

SqlOpenOptions schemaOptions() {
    SqlOpenOptions options;
    options.version = kDatabaseVersion;
    options.onConfigure = configureDatabase;
    options.onCreate = onCreateDatabase;
    options.onUpgrade = onUpgradeDatabase;
    options.onOpen = onOpenDatabase;
    return options;
}

QCoro::Task<SqlDatabase> openDatabaseFile() {
    SqlOpenOptions options = schemaOptions();
    const QString name = kDatabaseName;
    auto opening = SqlDatabaseFactory::openDatabase(name, std::move(options));
    co_return co_await opening;
}

// One open shared by every caller; a failed open is forgotten, so the next call retries.
async::SharedFuture<SqlDatabase>& openFlight() {
    static async::SharedFuture<SqlDatabase> flight([] { return openDatabaseFile(); });
    return flight;
}

}  // namespace

// Each call makes an open of its own, which closeDatabase() knows nothing about, so the caller has
// to close it.
QCoro::Task<SqlDatabase> openDatabaseAt(QString path) {
    auto opening = SqlDatabase::open(std::move(path), schemaOptions());
    co_return co_await opening;
}

QCoro::Task<SqlDatabase> database() {
    return openFlight().get();
}

QCoro::Task<void> closeDatabase() {
    auto& flight = openFlight();
    // With nothing open or opening, get() would open the file only to close it again.
    if (!flight.hasValue() && !flight.isRunning())
        co_return;
    auto pending = flight.get();  // joins the open under way or takes the kept one
    // The open is forgotten before the first wait, so a database() call that arrives during the
    // close starts a new open instead of receiving the handle being closed.
    flight.reset();
    SqlDatabase db;
    try {
        db = co_await pending;
    } catch (const std::exception&) {
        // A failed open left no handle to close.
        co_return;
    }
    auto closing = db.close();
    co_await closing;
}

namespace {

QCoro::Task<void> clearTables(SqlExecutor txn, bool hasOutbox) {
    auto batch = txn.batch();
    // The flag is raised before the first delete and lowered only after the outbox is emptied.
    // Both statements are skipped when the tables are absent, since they would fail and take the
    // whole batch with them.
    if (hasOutbox)
        batch.execute(QStringLiteral("UPDATE syncFlags SET applying = 1 WHERE id = 0"));
    for (const char* table : {"tasks", "steps", "categories", "notes", "lists", "listItems",
                              "themes", "events", "tasksStats"}) {
        batch.remove(QString::fromLatin1(table));
    }
    if (hasOutbox) {
        batch.remove(QStringLiteral("syncOutbox"));
        batch.execute(QStringLiteral("UPDATE syncFlags SET applying = 0 WHERE id = 0"));
    }
    auto run = batch.commit(true);
    co_await run;
}

}  // namespace

QCoro::Task<void> emptyDatabase() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    auto emptying = emptyDatabaseOn(db);
    co_await emptying;
}

QCoro::Task<void> emptyDatabaseOn(SqlDatabase db) {
    // The outbox can be absent because createSyncSchema swallows its failures, so its presence is
    // looked up rather than assumed.
    const QString outboxSql =
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'syncOutbox'");
    auto probe = db.rawQuery(outboxSql);
    const SqlRows outbox = co_await probe;
    const bool hasOutbox = !outbox.isEmpty();
    // A plain (non-coroutine) lambda: it only hands its copy of the flag to the coroutine.
    auto body = [hasOutbox](SqlExecutor txn) {
        return clearTables(std::move(txn), hasOutbox);
    };
    auto emptying = db.transaction(std::move(body));
    co_await emptying;
}

}  // namespace brevola

#include "services/database/database.h"

#include "platform/database/sql_batch.h"
#include "platform/database/sql_database_factory.h"
#include "services/database/database_schema.h"

#include <qcoro/qcorofuture.h>
#include <QFuture>
#include <QPromise>

#include <optional>

namespace brevola {

namespace {
struct Memo {
    std::optional<QFuture<SqlDatabase>> future;
    quint64 generation = 0;
};

Memo& memo() {
    static Memo m;
    return m;
}

QCoro::Task<SqlDatabase> openDatabaseFile() {
    SqlOpenOptions options;
    options.version = kDatabaseVersion;
    options.onConfigure = configureDatabase;
    options.onCreate = onCreateDatabase;
    options.onUpgrade = onUpgradeDatabase;
    options.onOpen = onOpenDatabase;
    const QString name = kDatabaseName;
    auto opening = SqlDatabaseFactory::openDatabase(name, std::move(options));
    co_return co_await opening;
}

// Runs without an awaiter; it catches everything and hands it to the shared future.
QCoro::Task<void> openInto(std::shared_ptr<QPromise<SqlDatabase>> promise, quint64 generation) {
    std::exception_ptr failure;
    SqlDatabase db;
    try {
        auto opening = openDatabaseFile();
        db = co_await opening;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Forgotten before the waiters hear of it, so that any of them may retry at once.
        if (memo().generation == generation)
            memo().future.reset();
        promise->setException(failure);
    } else {
        promise->addResult(db);
    }
    promise->finish();
}
}  // namespace

QCoro::Task<SqlDatabase> database() {
    Memo& m = memo();
    QFuture<SqlDatabase> shared;
    if (m.future) {
        shared = *m.future;
    } else {
        auto promise = std::make_shared<QPromise<SqlDatabase>>();
        shared = promise->future();
        m.future = shared;
        promise->start();
        const quint64 generation = ++m.generation;
        // May fail before it first waits, and then forgets the memo at once.
        openInto(promise, generation);
    }
    co_return co_await shared;
}

QCoro::Task<void> closeDatabase() {
    Memo& m = memo();
    if (!m.future)
        co_return;
    QFuture<SqlDatabase> shared = *m.future;
    m.future.reset();
    ++m.generation;
    SqlDatabase db;
    try {
        db = co_await shared;
    } catch (const std::exception&) {
        co_return;
    }
    auto closing = db.close();
    co_await closing;
}

namespace {

QCoro::Task<void> clearTables(SqlExecutor txn, bool hasOutbox) {
    auto batch = txn.batch();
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

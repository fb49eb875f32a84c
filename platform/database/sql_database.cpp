/*
 * Opens a database, brings its stored version up to date and runs transactions on it, all as
 * coroutines that await jobs on the connection. open runs the configure callback, the version step
 * and the open callback in that order, and closes the file if one of them fails. Both the version
 * step and transaction build on beginTransaction, which reserves a place in the core's queue and
 * waits until BEGIN has run.
 */
#include "platform/database/sql_database.h"

#include <qcoro/qcorofuture.h>

#include <exception>

namespace brevola {

namespace {
constexpr int kMisuse = 21;

// The version step of an open, inside its own transaction.
QCoro::Task<void> runVersionStep(SqlDatabase db, SqlOpenOptions options) {
    auto readVersion = db.version();
    const int old = co_await readVersion;
    const int wanted = options.version;
    if (old == wanted)
        co_return;
    // With version 3 wanted, a stored 0 runs onCreate, or onUpgrade from 0 if there is no
    // onCreate; a stored 2 runs onUpgrade. If the callback is absent on the way up, the new
    // version is still stored.
    const bool create = old == 0 && options.onCreate;
    const bool upgrade = !create && wanted > old && options.onUpgrade;
    const bool downgrade = wanted < old && options.onDowngrade;
    if (!create && !upgrade && !downgrade && wanted < old)
        co_return;  // a newer file stays as is

    auto begin = db.beginTransaction();
    SqlTransaction txn = co_await begin;
    // C++ allows no co_await inside a catch block, so the exception is kept here and the rollback
    // is awaited after it.
    std::exception_ptr failure;
    try {
        if (create) {
            auto step = options.onCreate(txn, wanted);
            co_await step;
        } else if (upgrade) {
            auto step = options.onUpgrade(txn, old, wanted);
            co_await step;
        } else if (downgrade) {
            auto step = options.onDowngrade(txn, old, wanted);
            co_await step;
        }
        auto store =
            txn.execute(QStringLiteral("PRAGMA user_version = ") + QString::number(wanted));
        co_await store;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto undo = txn.rollback();
        co_await undo;
        std::rethrow_exception(failure);
    }
    auto done = txn.commit();
    co_await done;
}
}  // namespace

QCoro::Task<SqlDatabase> SqlDatabase::open(QString path, SqlOpenOptions options) {
    SqlDatabase db(std::make_shared<SqlDatabaseCore>());
    db._core->path = path;
    const bool readOnly = options.readOnly;
    auto opening = db.run<void>([path, readOnly](SqliteConnection& c) { c.open(path, readOnly); });
    co_await opening;

    std::exception_ptr failure;
    try {
        if (options.onConfigure) {
            auto configure = options.onConfigure(db);
            co_await configure;
        }
        if (options.version > 0) {
            auto versionStep = runVersionStep(db, options);
            co_await versionStep;
        }
        if (options.onOpen) {
            auto opened = options.onOpen(db);
            co_await opened;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto closing = db.close();
        co_await closing;
        std::rethrow_exception(failure);
    }
    co_return db;
}

QCoro::Task<SqlTransaction> SqlDatabase::beginTransaction() const {
    if (!_core)
        throw SqlException(kMisuse, QStringLiteral("database is not open"));
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> begun = promise->future();
    promise->start();
    // The job runs on the worker, so a failed BEGIN travels through the promise to the coroutine
    // that awaits it instead of escaping into the thread pool.
    auto begin = [promise](SqliteConnection& c) {
        try {
            c.execute(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    };
    const quint64 id = _core->reserveTransaction(std::move(begin));
    // The coroutine holds its own reference to the core, as the handle it was called on may be
    // gone by the time it resumes.
    std::shared_ptr<SqlDatabaseCore> core = _core;
    std::exception_ptr failure;
    try {
        co_await begun;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The reservation is given back even though BEGIN failed; otherwise the core would count
        // this transaction as active and hold back all later work.
        core->release(id);
        std::rethrow_exception(failure);
    }
    co_return SqlTransaction(core, id);
}

QCoro::Task<void> SqlDatabase::transaction(
    std::function<QCoro::Task<void>(SqlExecutor)> body) const {
    auto begin = beginTransaction();
    SqlTransaction txn = co_await begin;
    std::exception_ptr failure;
    try {
        auto work = body(txn);
        co_await work;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto undo = txn.rollback();
        // A failing rollback is swallowed so that the caller sees the body's exception.
        try {
            co_await undo;
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    auto done = txn.commit();
    co_await done;
}

QFuture<int> SqlDatabase::version() const {
    return run<int>([](SqliteConnection& c) {
        const SqlRows rows = c.query(QStringLiteral("PRAGMA user_version"));
        // SQLite reports 0 for a file whose version was never set, which the version step takes as
        // a fresh one.
        return rows.isEmpty() ? 0 : rows.first().at(0).toInt();
    });
}

QFuture<void> SqlDatabase::setVersion(int version) const {
    const QString sql = QStringLiteral("PRAGMA user_version = ") + QString::number(version);
    return execute(sql);
}

QFuture<void> SqlDatabase::close() const {
    return run<void>([](SqliteConnection& c) { c.close(); });
}

}  // namespace brevola

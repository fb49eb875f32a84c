#pragma once

#include "platform/database/sql_database_core.h"
#include "platform/database/sql_exception.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include <QFuture>
#include <QPromise>

#include <memory>
#include <type_traits>

namespace brevola {

class SqlBatch;

// The statements of one open database, or of one transaction on it. A cheap value handle.
// Every operation runs on the database's worker thread, in the order issued, and returns a
// future; awaiting it in a coroutine gives the result or rethrows the SqlException. A future
// that nobody awaits still runs (its failure is then not observed). Outside a transaction,
// statements wait while another caller's transaction holds the database.
// Table and column names come from code; every value goes through the arguments.
class SqlExecutor {
public:
    SqlExecutor() = default;

    bool isValid() const { return _core != nullptr; }
    bool inTransaction() const { return _transaction != 0; }
    QString path() const { return _core ? _core->path : QString(); }

    QFuture<void> execute(const QString& sql, const SqlArgs& args = {}) const;
    QFuture<SqlRows> rawQuery(const QString& sql, const SqlArgs& args = {}) const;
    QFuture<int> rawUpdate(const QString& sql, const SqlArgs& args = {}) const;  // rows changed
    QFuture<qint64> rawInsert(const QString& sql, const SqlArgs& args = {}) const;

    QFuture<SqlRows> query(const QString& table, const SqlQuery& options = {}) const;
    // Turns each row into a value on the worker itself; a row whose reader throws is left out
    // and handed to onSkipped (on the worker) with the exception.
    template <class T>
    QFuture<QList<T>> rawQueryMapped(
        const QString& sql, const SqlArgs& args, T (*read)(const SqlRowView&),
        std::function<void(const SqlRowView&, const std::exception&)> onSkipped = {}) const;
    // Returns the new row id (0 when the conflict rule ignored the row).
    QFuture<qint64> insert(const QString& table, const SqlValues& values,
                           ConflictAlgorithm conflict = ConflictAlgorithm::none) const;
    QFuture<int> update(const QString& table, const SqlValues& values, const QString& where = {},
                        const SqlArgs& whereArgs = {},
                        ConflictAlgorithm conflict = ConflictAlgorithm::none) const;
    QFuture<int> remove(const QString& table, const QString& where = {},
                        const SqlArgs& whereArgs = {}) const;

    SqlBatch batch() const;

    // Statement builders, shared with batches.
    static QString quoteIdentifier(const QString& name);
    static QString insertStatement(const QString& table, const SqlValues& values,
                                   ConflictAlgorithm conflict, SqlArgs& args);
    static QString updateStatement(const QString& table, const SqlValues& values,
                                   const QString& where, const SqlArgs& whereArgs,
                                   ConflictAlgorithm conflict, SqlArgs& args);
    static QString deleteStatement(const QString& table, const QString& where);
    static QString queryStatement(const QString& table, const SqlQuery& options);

protected:
    SqlExecutor(std::shared_ptr<SqlDatabaseCore> core, quint64 transaction,
                std::shared_ptr<void> transactionState)
        : _core(std::move(core)),
          _transaction(transaction),
          _transactionState(std::move(transactionState)) {}

    // Runs work(connection) on the worker; its value or exception fills the future.
    template <class T, class F>
    QFuture<T> run(F work) const;

    std::shared_ptr<SqlDatabaseCore> _core;
    quint64 _transaction = 0;
    std::shared_ptr<void> _transactionState;  // keeps an open transaction alive

    friend class SqlBatch;
};

template <class T, class F>
QFuture<T> SqlExecutor::run(F work) const {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    auto refuse = [&promise](const QString& why) {
        promise->setException(std::make_exception_ptr(SqlException(21, why)));
        promise->finish();
    };
    if (!_core) {
        refuse(QStringLiteral("database is not open"));
        return future;
    }
    auto job = [promise, work = std::move(work)](SqliteConnection& connection) {
        try {
            if constexpr (std::is_void_v<T>) {
                work(connection);
            } else {
                promise->addResult(work(connection));
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    };
    if (!_core->submit(_transaction, std::move(job))) {
        refuse(QStringLiteral("the transaction has already ended"));
    }
    return future;
}

template <class T>
QFuture<QList<T>> SqlExecutor::rawQueryMapped(
    const QString& sql, const SqlArgs& args, T (*read)(const SqlRowView&),
    std::function<void(const SqlRowView&, const std::exception&)> onSkipped) const {
    auto work = [sql, args, read, onSkipped](SqliteConnection& c) {
        QList<T> values;
        c.forEachRow(sql, args, [&values, read, &onSkipped](const SqlRowView& row) {
            try {
                values.append(read(row));
            } catch (const std::exception& e) {
                if (onSkipped)
                    onSkipped(row, e);
            }
        });
        return values;
    };
    return run<QList<T>>(std::move(work));
}

}  // namespace brevola

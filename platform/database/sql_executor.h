#pragma once

#include "platform/database/sql_database_core.h"
#include "platform/database/sql_exception.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include "base/async/work_promise.h"

#include <QFuture>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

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
    // Turns each row into a value, in the rows' order. The worker copies the rows into plain
    // buffers and steps on while pool threads read them (the connection never leaves the
    // worker). A row whose reader throws is left out and handed to onSkipped (on the worker,
    // after the reading) with the exception; readers must not keep state between rows.
    template <class T>
    QFuture<QList<T>> rawQueryMapped(
        const QString& sql, const SqlArgs& args, T (*read)(const SqlRowView&),
        std::function<void(const SqlRowView&, const std::exception&)> onSkipped = {}) const;
    // The same values in the parts they were read in (no part empty), for a caller that joins
    // or sorts them itself: the worker then goes on to the next statement without moving
    // every value into one list.
    template <class T>
    QFuture<QList<QList<T>>> rawQueryMappedParts(
        const QString& sql, const SqlArgs& args, T (*read)(const SqlRowView&),
        std::function<void(const SqlRowView&, const std::exception&)> onSkipped = {}) const;
    // The parts of a mapped read as one list, each value moved once.
    template <class T>
    static QList<T> joinParts(QList<QList<T>> parts);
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
    // Not a QPromise: callers take results out with QFuture::takeResult (see WorkPromise).
    auto promise = std::make_shared<async::WorkPromise<T>>();
    QFuture<T> future = promise->future();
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

namespace detail {

// Rows of one buffer and the values read from them. Whoever claims it first reads it: a
// pool thread, or the worker when the pool has not come to it, so the worker never waits on
// a busy pool.
template <class T>
struct MappedChunk {
    std::shared_ptr<SqlRowBuffer> rows;
    int first = 0;  // the buffer's rows [first, end)
    int end = 0;
    QList<T> values;
    std::vector<std::pair<int, std::exception_ptr>> skipped;  // row, what its reader threw
    std::exception_ptr failure;                               // not a std::exception: fatal
    std::atomic<bool> claimed{false};
    bool finished = false;  // under MappedQuery::mutex

    void read(const SqlColumns* columns, T (*reader)(const SqlRowView&)) {
        const SqlRowView view(rows.get(), columns);
        values.reserve(end - first);
        try {
            for (int r = first; r < end; ++r) {
                view.moveTo(r);
                try {
                    values.append(reader(view));
                } catch (const std::exception&) {
                    skipped.emplace_back(r, std::current_exception());
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
};

// Shared with the pool tasks, which may outlive the worker's job.
template <class T>
struct MappedQuery {
    std::shared_ptr<const SqlColumns> columns;
    T (*reader)(const SqlRowView&) = nullptr;
    std::vector<std::unique_ptr<MappedChunk<T>>> chunks;  // touched by the worker only
    std::mutex mutex;
    std::condition_variable finishedOne;

    void readAndFinish(MappedChunk<T>& chunk) {
        chunk.read(columns.get(), reader);
        const std::lock_guard lock(mutex);
        chunk.finished = true;
        finishedOne.notify_all();
    }
};

inline constexpr int kMappedRowsPerChunk = 1024;
// The last buffer is read in pieces of this many rows, by the worker and the pool together:
// the worker would otherwise read up to a whole buffer alone before it can go on.
inline constexpr int kMappedRowsPerLastPiece = 128;

// The rows of sql as values, in parts of the buffers' rows, on the worker.
template <class T>
QList<QList<T>> readMapped(
    SqliteConnection& c, const QString& sql, const SqlArgs& args, T (*read)(const SqlRowView&),
    const std::function<void(const SqlRowView&, const std::exception&)>& onSkipped) {
    using Chunk = MappedChunk<T>;
    auto query = std::make_shared<MappedQuery<T>>();
    query->reader = read;
    auto offer = [&query](Chunk* claimable) {
        QThreadPool::globalInstance()->start([query, claimable] {
            if (!claimable->claimed.exchange(true))
                query->readAndFinish(*claimable);
        });
    };
    c.forEachChunk(sql, args, kMappedRowsPerChunk, query->columns,
                   [&query, &offer](std::shared_ptr<SqlRowBuffer> rows, bool last) {
                       const int count = rows->rowCount;
                       const int piece = last ? kMappedRowsPerLastPiece : count;
                       int first = 0;
                       do {
                           auto chunk = std::make_unique<Chunk>();
                           chunk->rows = rows;
                           chunk->first = first;
                           chunk->end = std::min(count, first + piece);
                           first = chunk->end;
                           Chunk* claimable = chunk.get();
                           query->chunks.push_back(std::move(chunk));
                           // The first piece of the last buffer is the worker's own next read.
                           if (!last || claimable->first > 0)
                               offer(claimable);
                       } while (first < count);
                   });
    for (const auto& chunk : query->chunks) {
        if (!chunk->claimed.exchange(true))
            query->readAndFinish(*chunk);
    }
    {
        std::unique_lock lock(query->mutex);
        for (const auto& chunk : query->chunks)
            query->finishedOne.wait(lock, [&chunk] { return chunk->finished; });
    }
    QList<QList<T>> parts;
    parts.reserve(qsizetype(query->chunks.size()));
    for (const auto& chunk : query->chunks) {
        if (onSkipped && !chunk->skipped.empty()) {
            const SqlRowView view(chunk->rows.get(), query->columns.get());
            for (const auto& [row, error] : chunk->skipped) {
                view.moveTo(row);
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    onSkipped(view, e);
                }
            }
        }
        if (chunk->failure)
            std::rethrow_exception(chunk->failure);
        if (!chunk->values.isEmpty())
            parts.append(std::move(chunk->values));
    }
    return parts;
}

}  // namespace detail

template <class T>
QList<T> SqlExecutor::joinParts(QList<QList<T>> parts) {
    if (parts.size() == 1)
        return std::move(parts.front());
    qsizetype total = 0;
    for (const QList<T>& part : std::as_const(parts)) total += part.size();
    QList<T> values;
    values.reserve(total);
    for (QList<T>& part : parts) {
        for (T& v : part) values.append(std::move(v));
        part = QList<T>();  // each part freed once moved out
    }
    return values;
}

template <class T>
QFuture<QList<T>> SqlExecutor::rawQueryMapped(
    const QString& sql, const SqlArgs& args, T (*read)(const SqlRowView&),
    std::function<void(const SqlRowView&, const std::exception&)> onSkipped) const {
    auto work = [sql, args, read, onSkipped](SqliteConnection& c) {
        return joinParts(detail::readMapped(c, sql, args, read, onSkipped));
    };
    return run<QList<T>>(std::move(work));
}

template <class T>
QFuture<QList<QList<T>>> SqlExecutor::rawQueryMappedParts(
    const QString& sql, const SqlArgs& args, T (*read)(const SqlRowView&),
    std::function<void(const SqlRowView&, const std::exception&)> onSkipped) const {
    auto work = [sql, args, read, onSkipped](SqliteConnection& c) {
        return detail::readMapped(c, sql, args, read, onSkipped);
    };
    return run<QList<QList<T>>>(std::move(work));
}

}  // namespace brevola

#pragma once

#include "platform/database/sqlite_connection.h"

#include <QThread>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>

namespace brevola {

// The shared state behind every handle of one open database: the connection, its one
// worker thread and the queue that keeps statements out of another caller's transaction.
// Scheduling happens on the thread that opened the database (the UI thread); the
// connection is touched only by jobs on the worker.
class SqlDatabaseCore {
public:
    using Job = std::function<void(SqliteConnection&)>;

    SqlDatabaseCore();
    ~SqlDatabaseCore();
    SqlDatabaseCore(const SqlDatabaseCore&) = delete;
    SqlDatabaseCore& operator=(const SqlDatabaseCore&) = delete;

    // Runs the job now, or after the transaction in progress when transaction is 0 and
    // another transaction holds the database. A job of a finished transaction fails.
    // Returns false when the job was refused (it is then not run).
    bool submit(quint64 transaction, Job job);

    // Reserves the database for a new transaction; begin runs when it is its turn.
    quint64 reserveTransaction(Job begin);
    // Ends the transaction's hold after its COMMIT or ROLLBACK was dispatched.
    void release(quint64 transaction);
    bool isActive(quint64 transaction) const { return transaction != 0 && _active == transaction; }

    QString path;

private:
    struct Waiting {
        quint64 beginsTransaction = 0;
        Job job;
    };
    void dispatch(Job job);
    void drain();

    std::shared_ptr<SqliteConnection> _connection;
    QThreadPool* _pool;
    QThread* _owner;
    quint64 _active = 0;
    quint64 _next = 1;
    std::deque<Waiting> _waiting;
};

}  // namespace brevola

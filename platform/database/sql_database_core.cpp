/*
 * Orders the work for one connection so that nothing slips into a transaction from outside.
 * _active holds the id of the current transaction, 0 for none, and other work queues in _waiting
 * until release. This state is changed without a lock, so the calls must come from the thread that
 * built the core.
 */
#include "platform/database/sql_database_core.h"

namespace brevola {

SqlDatabaseCore::SqlDatabaseCore()
    : _connection(std::make_shared<SqliteConnection>()),
      _pool(new QThreadPool),
      _owner(QThread::currentThread()) {
    // One thread that never expires: the connection is only ever used on it.
    _pool->setMaxThreadCount(1);
    _pool->setExpiryTimeout(-1);
}

SqlDatabaseCore::~SqlDatabaseCore() {
    // Statements still waiting for a transaction that will never end are dropped; their
    // futures report a broken promise.
    _waiting.clear();
    // With a single pool thread, the close runs after the jobs already dispatched.
    auto connection = _connection;
    _pool->start([connection] { connection->close(); });
    _pool->waitForDone();
    delete _pool;
}

void SqlDatabaseCore::dispatch(Job job) {
    auto connection = _connection;
    _pool->start([connection, job = std::move(job)] { job(*connection); });
}

bool SqlDatabaseCore::submit(quint64 transaction, Job job) {
    Q_ASSERT(QThread::currentThread() == _owner);
    if (transaction != 0) {
        if (transaction != _active)
            return false;
        dispatch(std::move(job));
        return true;
    }
    // Work also waits behind a non-empty queue, which keeps the order of issue.
    if (_active != 0 || !_waiting.empty()) {
        _waiting.push_back({0, std::move(job)});
    } else {
        dispatch(std::move(job));
    }
    return true;
}

quint64 SqlDatabaseCore::reserveTransaction(Job begin) {
    Q_ASSERT(QThread::currentThread() == _owner);
    const quint64 id = _next++;
    if (_active == 0 && _waiting.empty()) {
        _active = id;
        dispatch(std::move(begin));
    } else {
        _waiting.push_back({id, std::move(begin)});
    }
    return id;
}

void SqlDatabaseCore::release(quint64 transaction) {
    Q_ASSERT(QThread::currentThread() == _owner);
    // Releasing an ended transaction again does nothing.
    if (transaction == 0 || transaction != _active)
        return;
    _active = 0;
    drain();
}

void SqlDatabaseCore::drain() {
    // With a statement, transaction 5 and another statement waiting, the first two are dispatched;
    // 5 is then active, so the last stays queued.
    while (_active == 0 && !_waiting.empty()) {
        Waiting next = std::move(_waiting.front());
        _waiting.pop_front();
        if (next.beginsTransaction != 0)
            _active = next.beginsTransaction;
        dispatch(std::move(next.job));
    }
}

}  // namespace brevola

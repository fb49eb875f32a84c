/*
 * Ends a transaction in one of three ways: commit(), rollback(), or the loss of its State when
 * neither was called. Each way queues the closing statement under the transaction's id and then
 * releases that id in the core. The finished flag in State ensures that only one of them does so.
 */
#include "platform/database/sql_transaction.h"

namespace brevola {

struct SqlTransaction::State {
    std::weak_ptr<SqlDatabaseCore> core;
    quint64 id = 0;
    bool finished = false;

    ~State() {
        if (finished)
            return;
        // Dropped without commit: undo its work and let the others in.
        if (auto c = core.lock()) {
            // Queued before the release, so the ROLLBACK still belongs to this transaction. Errors
            // are swallowed because no caller is left to receive them.
            c->submit(id, [](SqliteConnection& connection) {
                try {
                    connection.execute(QStringLiteral("ROLLBACK"));
                } catch (...) {
                }
            });
            c->release(id);
        }
    }
};

SqlTransaction::SqlTransaction(std::shared_ptr<SqlDatabaseCore> core, quint64 id)
    : SqlExecutor(core, id, {}) {
    auto state = std::make_shared<State>();
    state->core = core;
    state->id = id;
    _transactionState = std::move(state);
}

bool SqlTransaction::isOpen() const {
    const auto* state = static_cast<const State*>(_transactionState.get());
    return state && !state->finished && _core && _core->isActive(_transaction);
}

QFuture<void> SqlTransaction::finish(bool commit) const {
    auto* state = static_cast<State*>(_transactionState.get());
    if (!state || state->finished) {
        // A second end, or one on a default-constructed handle, is reported through the future and
        // queues nothing.
        QPromise<void> promise;
        QFuture<void> future = promise.future();
        promise.start();
        promise.setException(std::make_exception_ptr(
            SqlException(21, QStringLiteral("the transaction has already ended"))));
        promise.finish();
        return future;
    }
    // Set before the work runs, so isOpen() turns false at once and ~State() adds no second
    // ROLLBACK.
    state->finished = true;
    auto work = [commit](SqliteConnection& c) {
        if (!commit) {
            c.execute(QStringLiteral("ROLLBACK"));
            return;
        }
        try {
            c.execute(QStringLiteral("COMMIT"));
        } catch (...) {
            // A failed COMMIT can leave the transaction open; close it before reporting.
            try {
                c.execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            // Rethrows the COMMIT's error, whether or not the ROLLBACK worked.
            throw;
        }
    };
    QFuture<void> future = run<void>(std::move(work));
    // Statements queued after this one run after the COMMIT on the one worker thread.
    _core->release(_transaction);
    return future;
}

QFuture<void> SqlTransaction::commit() const {
    return finish(true);
}
QFuture<void> SqlTransaction::rollback() const {
    return finish(false);
}

}  // namespace brevola

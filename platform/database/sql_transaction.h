#pragma once

#include "platform/database/sql_executor.h"

namespace brevola {

// An open transaction: its statements run inside it while everyone else's wait. When the last
// handle goes away without commit() or rollback(), the transaction is rolled back.
class SqlTransaction : public SqlExecutor {
public:
    SqlTransaction() = default;

    QFuture<void> commit() const;
    QFuture<void> rollback() const;
    bool isOpen() const;

private:
    friend class SqlDatabase;
    struct State;
    SqlTransaction(std::shared_ptr<SqlDatabaseCore> core, quint64 id);
    QFuture<void> finish(bool commit) const;
};

}  // namespace brevola

/*
 * Queues SQL statements with their arguments and runs them in order as one job on the executor's
 * connection. The table helpers turn their input into SQL text at once, so only finished
 * statements reach the queue. Consecutive inserts of one shape reuse the text kept in _lastInsert,
 * which outlives a commit. commit empties the queue into the job, after which the batch can be
 * filled again.
 */
#include "platform/database/sql_batch.h"

namespace brevola {

void SqlBatch::execute(const QString& sql, const SqlArgs& args) {
    _operations.push_back({Kind::execute, sql, args});
}
void SqlBatch::rawQuery(const QString& sql, const SqlArgs& args) {
    _operations.push_back({Kind::query, sql, args});
}
void SqlBatch::rawUpdate(const QString& sql, const SqlArgs& args) {
    _operations.push_back({Kind::update, sql, args});
}
void SqlBatch::rawInsert(const QString& sql, const SqlArgs& args) {
    _operations.push_back({Kind::insert, sql, args});
}
void SqlBatch::query(const QString& table, const SqlQuery& options) {
    rawQuery(SqlExecutor::queryStatement(table, options), options.whereArgs);
}
bool SqlBatch::sameShapeAsLast(const QString& table, const SqlValues& values,
                               ConflictAlgorithm conflict) const {
    // Column order counts, since the values are bound by position: after a row (id, name), another
    // (id, name) matches but (name, id) does not. The sizes are compared first, so the loop never
    // reads past the remembered columns.
    bool same = _lastInsert.table == table && _lastInsert.conflict == conflict &&
                _lastInsert.columns.size() == values.size();
    for (std::size_t i = 0; same && i < values.size(); ++i) {
        same = _lastInsert.columns.at(i) == values.at(i).first;
    }
    return same;
}

void SqlBatch::rememberShape(const QString& table, const SqlValues& values,
                             ConflictAlgorithm conflict) {
    _lastInsert.table = table;
    _lastInsert.conflict = conflict;
    _lastInsert.columns.clear();
    for (const auto& [column, value] : values) _lastInsert.columns.push_back(column);
}

void SqlBatch::insert(const QString& table, const SqlValues& values, ConflictAlgorithm conflict) {
    // Rows of one shape share one statement text (built once, shared by all of them).
    SqlArgs args;
    // With a known shape only the values are gathered, in row order, which has to be the order
    // insertStatement gives its arguments. Otherwise insertStatement writes both the text and
    // args, and the shape is remembered along with that text; the two must change together or a
    // later row would get the wrong statement.
    if (sameShapeAsLast(table, values, conflict)) {
        args.reserve(qsizetype(values.size()));
        for (const auto& [column, value] : values) args.append(value);
    } else {
        _lastInsert.sql = SqlExecutor::insertStatement(table, values, conflict, args);
        rememberShape(table, values, conflict);
    }
    _operations.push_back({Kind::insert, _lastInsert.sql, std::move(args)});
}

void SqlBatch::insert(const QString& table, SqlValues&& values, ConflictAlgorithm conflict) {
    // A new shape goes through the copying overload, which builds and remembers the statement; the
    // values are moved only when the text is already there.
    if (!sameShapeAsLast(table, values, conflict)) {
        insert(table, std::as_const(values), conflict);
        return;
    }
    SqlArgs args;
    args.reserve(qsizetype(values.size()));
    for (auto& [column, value] : values) args.append(std::move(value));
    _operations.push_back({Kind::insert, _lastInsert.sql, std::move(args)});
}
void SqlBatch::update(const QString& table, const SqlValues& values, const QString& where,
                      const SqlArgs& whereArgs, ConflictAlgorithm conflict) {
    SqlArgs args;
    QString sql = SqlExecutor::updateStatement(table, values, where, whereArgs, conflict, args);
    _operations.push_back({Kind::update, std::move(sql), std::move(args)});
}
void SqlBatch::remove(const QString& table, const QString& where, const SqlArgs& whereArgs) {
    // A delete is queued as an update because both report their result through the connection's
    // update call.
    _operations.push_back({Kind::update, SqlExecutor::deleteStatement(table, where), whereArgs});
}

QFuture<QList<QVariant>> SqlBatch::commit(bool noResult) {
    // Decided here, before the job is queued, and carried into it by value.
    const bool ownTransaction = !_executor.inTransaction();
    auto operations = std::move(_operations);
    _operations.clear();
    auto work = [operations = std::move(operations), ownTransaction,
                 noResult](SqliteConnection& c) {
        QList<QVariant> results;
        // BEGIN stands outside the try: if it fails, no transaction was opened and there is
        // nothing to roll back. COMMIT stands inside, so a failed commit is rolled back too.
        if (ownTransaction)
            c.execute(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            for (const Operation& op : operations) {
                QVariant result;
                switch (op.kind) {
                    case Kind::execute:
                        c.execute(op.sql, op.args);
                        break;
                    case Kind::query:
                        result = QVariant::fromValue(c.query(op.sql, op.args));
                        break;
                    case Kind::insert:
                        result = QVariant(c.insert(op.sql, op.args));
                        break;
                    case Kind::update:
                        result = QVariant(c.update(op.sql, op.args));
                        break;
                }
                // Each statement adds one entry, even an execute with its null, so results line up
                // with the queue: execute, insert, query give null, row id, rows.
                if (!noResult)
                    results.append(result);
            }
            if (ownTransaction)
                c.execute(QStringLiteral("COMMIT"));
        } catch (...) {
            if (ownTransaction) {
                try {
                    c.execute(QStringLiteral("ROLLBACK"));
                } catch (...) {
                    // The original failure is the one to report.
                }
            }
            // Inside a caller's transaction no rollback is done here; the exception leaves that
            // decision to whoever owns the transaction.
            throw;
        }
        return results;
    };
    return _executor.run<QList<QVariant>>(std::move(work));
}

}  // namespace brevola

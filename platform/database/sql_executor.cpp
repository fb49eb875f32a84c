/*
 * Builds SQL text from tables, columns and options, and queues it as jobs for the database's
 * worker. The table-level calls first build a statement with its arguments on the calling thread,
 * then pass both to the raw calls, which wrap them in a job for run(). A bad identifier or an
 * empty update therefore throws straight from the call, while an engine error arrives through the
 * future.
 */
#include "platform/database/sql_executor.h"

#include "platform/database/sql_batch.h"

#include <stdexcept>

namespace brevola {

namespace {
// Each clause starts with a space and has none at its end, so it fits between the verb and what
// follows: "INSERT" + " OR IGNORE" + " INTO ". For none the result is empty and the plain
// statement remains.
QString conflictClause(ConflictAlgorithm conflict) {
    switch (conflict) {
        case ConflictAlgorithm::none:
            return {};
        case ConflictAlgorithm::rollback:
            return QStringLiteral(" OR ROLLBACK");
        case ConflictAlgorithm::abort:
            return QStringLiteral(" OR ABORT");
        case ConflictAlgorithm::fail:
            return QStringLiteral(" OR FAIL");
        case ConflictAlgorithm::ignore:
            return QStringLiteral(" OR IGNORE");
        case ConflictAlgorithm::replace:
            return QStringLiteral(" OR REPLACE");
    }
    return {};
}
}  // namespace

// Quotes inside a name are refused rather than doubled, so the result is always the name between
// two quote characters. An empty name or one with a zero character throws as well.
QString SqlExecutor::quoteIdentifier(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('"')) || name.contains(QChar(0))) {
        throw std::invalid_argument("bad SQL identifier: " + name.toStdString());
    }
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Appends to args without clearing it, so the caller passes an empty list. Columns a and b in
// table t give INSERT INTO "t" ("a", "b") VALUES (?, ?) and two arguments.
QString SqlExecutor::insertStatement(const QString& table, const SqlValues& values,
                                     ConflictAlgorithm conflict, SqlArgs& args) {
    QString sql = QStringLiteral("INSERT") + conflictClause(conflict) + QStringLiteral(" INTO ") +
                  quoteIdentifier(table);
    // SQLite has no form with empty column and value lists, so a row without values needs its own
    // syntax.
    if (values.empty())
        return sql + QStringLiteral(" DEFAULT VALUES");
    QString columns;
    QString marks;
    // Column, mark and argument are added in the same pass; this keeps the nth mark bound to the
    // nth column's value.
    for (const auto& [column, value] : values) {
        if (!columns.isEmpty()) {
            columns += QStringLiteral(", ");
            marks += QStringLiteral(", ");
        }
        columns += quoteIdentifier(column);
        marks += QLatin1Char('?');
        args.append(value);
    }
    return sql + QStringLiteral(" (") + columns + QStringLiteral(") VALUES (") + marks +
           QLatin1Char(')');
}

// The condition is inserted as written, with its own marks. Column a and the condition "id = ?"
// give UPDATE "t" SET "a" = ? WHERE id = ?.
QString SqlExecutor::updateStatement(const QString& table, const SqlValues& values,
                                     const QString& where, const SqlArgs& whereArgs,
                                     ConflictAlgorithm conflict, SqlArgs& args) {
    if (values.empty())
        throw std::invalid_argument("update without values");
    QString sql = QStringLiteral("UPDATE") + conflictClause(conflict) + QLatin1Char(' ') +
                  quoteIdentifier(table) + QStringLiteral(" SET ");
    bool first = true;
    for (const auto& [column, value] : values) {
        if (!first)
            sql += QStringLiteral(", ");
        first = false;
        sql += quoteIdentifier(column) + QStringLiteral(" = ?");
        args.append(value);
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // The condition's marks stand after those of SET, so its arguments must be appended last.
    args.append(whereArgs);
    return sql;
}

// An empty condition leaves out WHERE, and the statement then deletes every row of the table.
QString SqlExecutor::deleteStatement(const QString& table, const QString& where) {
    QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return sql;
}

// The clauses are added in the order SQL's grammar demands. Column names are quoted, so an
// expression cannot be passed as a column; the where, groupBy, having and orderBy texts go in
// unquoted.
QString SqlExecutor::queryStatement(const QString& table, const SqlQuery& o) {
    QString sql = QStringLiteral("SELECT ");
    if (o.distinct)
        sql += QStringLiteral("DISTINCT ");
    if (o.columns.isEmpty()) {
        sql += QLatin1Char('*');
    } else {
        QStringList quoted;
        for (const QString& c : o.columns) quoted.append(quoteIdentifier(c));
        sql += quoted.join(QStringLiteral(", "));
    }
    sql += QStringLiteral(" FROM ") + quoteIdentifier(table);
    if (!o.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + o.where;
    if (!o.groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + o.groupBy;
    if (!o.having.isEmpty())
        sql += QStringLiteral(" HAVING ") + o.having;
    if (!o.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + o.orderBy;
    // A negative limit means no limit, while 0 is a real limit that returns no rows.
    if (o.limit >= 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(o.limit);
    if (o.offset >= 0) {
        // SQLite accepts OFFSET only after a LIMIT, and a limit of -1 means unbounded: offset 20
        // alone becomes LIMIT -1 OFFSET 20.
        if (o.limit < 0)
            sql += QStringLiteral(" LIMIT -1");
        sql += QStringLiteral(" OFFSET ") + QString::number(o.offset);
    }
    return sql;
}

// The job may run after this call has returned, so it captures copies of the text and arguments,
// not references; the other raw calls do the same.
QFuture<void> SqlExecutor::execute(const QString& sql, const SqlArgs& args) const {
    return run<void>([sql, args](SqliteConnection& c) { c.execute(sql, args); });
}

QFuture<SqlRows> SqlExecutor::rawQuery(const QString& sql, const SqlArgs& args) const {
    return run<SqlRows>([sql, args](SqliteConnection& c) { return c.query(sql, args); });
}

QFuture<int> SqlExecutor::rawUpdate(const QString& sql, const SqlArgs& args) const {
    return run<int>([sql, args](SqliteConnection& c) { return c.update(sql, args); });
}

QFuture<qint64> SqlExecutor::rawInsert(const QString& sql, const SqlArgs& args) const {
    return run<qint64>([sql, args](SqliteConnection& c) { return c.insert(sql, args); });
}

QFuture<SqlRows> SqlExecutor::query(const QString& table, const SqlQuery& options) const {
    const QString sql = queryStatement(table, options);
    return rawQuery(sql, options.whereArgs);
}

QFuture<qint64> SqlExecutor::insert(const QString& table, const SqlValues& values,
                                    ConflictAlgorithm conflict) const {
    SqlArgs args;
    const QString sql = insertStatement(table, values, conflict, args);
    return rawInsert(sql, args);
}

QFuture<int> SqlExecutor::update(const QString& table, const SqlValues& values,
                                 const QString& where, const SqlArgs& whereArgs,
                                 ConflictAlgorithm conflict) const {
    SqlArgs args;
    const QString sql = updateStatement(table, values, where, whereArgs, conflict, args);
    return rawUpdate(sql, args);
}

QFuture<int> SqlExecutor::remove(const QString& table, const QString& where,
                                 const SqlArgs& whereArgs) const {
    const QString sql = deleteStatement(table, where);
    return rawUpdate(sql, whereArgs);
}

SqlBatch SqlExecutor::batch() const {
    return SqlBatch(*this);
}

}  // namespace brevola

#pragma once

#include "platform/database/sql_executor.h"

#include <QList>
#include <QVariant>

#include <vector>

namespace brevola {

// Statements gathered and then run together in one job. Committed on a database, the batch
// runs inside a transaction of its own (all or nothing); committed on a transaction handle,
// it runs inside that transaction.
class SqlBatch {
public:
    explicit SqlBatch(SqlExecutor executor) : _executor(std::move(executor)) {}

    void execute(const QString& sql, const SqlArgs& args = {});
    void rawQuery(const QString& sql, const SqlArgs& args = {});
    void rawUpdate(const QString& sql, const SqlArgs& args = {});
    void rawInsert(const QString& sql, const SqlArgs& args = {});
    void query(const QString& table, const SqlQuery& options = {});
    void insert(const QString& table, const SqlValues& values,
                ConflictAlgorithm conflict = ConflictAlgorithm::none);
    // The same, taking the values over instead of copying them.
    void insert(const QString& table, SqlValues&& values,
                ConflictAlgorithm conflict = ConflictAlgorithm::none);
    void update(const QString& table, const SqlValues& values, const QString& where = {},
                const SqlArgs& whereArgs = {},
                ConflictAlgorithm conflict = ConflictAlgorithm::none);
    void remove(const QString& table, const QString& where = {}, const SqlArgs& whereArgs = {});

    int size() const { return int(_operations.size()); }

    // One result per statement: null for execute, qint64 for inserts, int for updates and
    // deletes, SqlRows for queries. With noResult the list is empty.
    QFuture<QList<QVariant>> commit(bool noResult = false);

private:
    enum class Kind { execute, query, insert, update };
    struct Operation {
        Kind kind;
        QString sql;
        SqlArgs args;
    };

    struct LastInsert {
        QString table;
        ConflictAlgorithm conflict = ConflictAlgorithm::none;
        std::vector<QString> columns;
        QString sql;
    };

    // Whether the row has the last insert's shape (and so its statement text).
    bool sameShapeAsLast(const QString& table, const SqlValues& values,
                         ConflictAlgorithm conflict) const;
    void rememberShape(const QString& table, const SqlValues& values, ConflictAlgorithm conflict);

    SqlExecutor _executor;
    std::vector<Operation> _operations;
    LastInsert _lastInsert;
};

}  // namespace brevola

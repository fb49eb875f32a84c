#pragma once

#include "platform/database/sql_row.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct sqlite3_stmt;

namespace brevola {

// The current row of a running query, read in place on the worker (no copies into QVariant).
// Valid only inside the reader it is handed to.
class SqlRowView {
public:
    enum class Type { integer, real, text, blob, null };

    SqlRowView(sqlite3_stmt* stmt, const SqlColumns* columns) : _stmt(stmt), _columns(columns) {}

    int indexOf(const QString& column) const { return _columns->index.value(column, -1); }
    Type type(int index) const;
    bool isNull(int index) const { return index < 0 || type(index) == Type::null; }
    qint64 integer(int index) const;
    double real(int index) const;
    QString text(int index) const;  // any value in its text form
    // A copy of the row as values, for messages about it.
    QVariant value(const QString& column) const;

private:
    sqlite3_stmt* _stmt;
    const SqlColumns* _columns;
};

}  // namespace brevola

/*
 * Carries a failed call's code, message and statement separately, and joins them into the text
 * that what() returns.
 */
#pragma once

#include <QString>

#include <stdexcept>

namespace brevola {

// A failed SQLite call: the engine's result code and message, with the statement.
class SqlException : public std::runtime_error {
public:
    SqlException(int code, const QString& message, const QString& sql = {})
        : std::runtime_error(compose(code, message, sql).toStdString()),
          _code(code),
          _message(message),
          _sql(sql) {}

    int code() const { return _code; }
    QString message() const { return _message; }
    QString sql() const { return _sql; }

private:
    // Static because it runs for the base class, before the members are set. Code 5, message
    // "busy" and statement "X" give: DatabaseException(busy) code 5 sql 'X'.
    static QString compose(int code, const QString& message, const QString& sql) {
        QString text = QStringLiteral("DatabaseException(") + message + QStringLiteral(") code ") +
                       QString::number(code);
        if (!sql.isEmpty())
            text += QStringLiteral(" sql '") + sql + QStringLiteral("'");
        return text;
    }

    int _code;
    QString _message;
    QString _sql;
};

}  // namespace brevola

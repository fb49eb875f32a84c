#pragma once

#include "platform/database/sql_row.h"
#include "platform/database/sql_row_buffer.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace brevola {

// The current row of a running query, read in place on the worker (no copies into QVariant).
// Valid only inside the reader it is handed to.
class SqlRowView {
public:
    enum class Type { integer, real, text, blob, null };

    SqlRowView(sqlite3_stmt* stmt, const SqlColumns* columns)
        : _stmt(stmt),
          _columns(columns),
          _types(std::size_t(columns->names.size()), kUnknownType) {}
    // A row of a buffer (see moveTo); the buffer holds the types, so nothing is asked twice.
    SqlRowView(const SqlRowBuffer* buffer, const SqlColumns* columns)
        : _stmt(nullptr), _buffer(buffer), _columns(columns) {}

    // Goes to another row of the buffer; the remembered column order is kept.
    void moveTo(int row) const {
        _row = row;
        _cursor = 0;
    }

    // Readers ask for the same columns in the same order on every row: that order is
    // remembered, so a row's lookups are one comparison each instead of a hash lookup.
    int indexOf(const QString& column) const;
    Type type(int index) const;
    bool isNull(int index) const { return index < 0 || type(index) == Type::null; }
    qint64 integer(int index) const;
    double real(int index) const;
    QString text(int index) const;  // any value in its text form
    // The same as UTF-8 bytes, valid until the row's next read; empty for a bad index.
    std::string_view utf8(int index) const;
    // A copy of the row as values, for messages about it.
    QVariant value(const QString& column) const;

private:
    friend class SqliteConnection;
    void startRow() const {
        _cursor = 0;
        std::fill(_types.begin(), _types.end(), kUnknownType);
    }
    static constexpr signed char kUnknownType = -1;

    const SqlRowBuffer::Cell* cell(int index) const {
        return index >= 0 && index < _buffer->columnCount ? &_buffer->cell(_row, index) : nullptr;
    }

    sqlite3_stmt* _stmt;
    const SqlRowBuffer* _buffer = nullptr;
    mutable int _row = 0;
    const SqlColumns* _columns;
    mutable std::vector<std::pair<QString, int>> _asked;  // lookups of the first row, in order
    mutable std::size_t _cursor = 0;
    mutable std::vector<signed char> _types;  // the current row's column types, once asked
    mutable QByteArray _number;               // a buffered integer's text form, for utf8()
};

}  // namespace brevola

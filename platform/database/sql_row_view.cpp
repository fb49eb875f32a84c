#include "platform/database/sql_row_view.h"

#include <sqlite3.h>

namespace brevola {

int SqlRowView::indexOf(const QString& column) const {
    if (_cursor < _asked.size()) {
        const auto& [name, index] = _asked[_cursor];
        if (name == column) {
            ++_cursor;
            return index;
        }
        // Another order than the first row's: a plain lookup, and no guessing for the rest.
        _cursor = _asked.size() + 1;
        return _columns->index.value(column, -1);
    }
    const int index = _columns->index.value(column, -1);
    if (_cursor == _asked.size() && _asked.size() < 64) {
        _asked.emplace_back(column, index);
        ++_cursor;
    }
    return index;
}

SqlRowView::Type SqlRowView::type(int index) const {
    // Readers ask for a column's type more than once (null check, then kind).
    signed char* known =
        index >= 0 && std::size_t(index) < _types.size() ? &_types[std::size_t(index)] : nullptr;
    if (known && *known != kUnknownType)
        return Type(*known);
    Type t;
    switch (sqlite3_column_type(_stmt, index)) {
        case SQLITE_INTEGER:
            t = Type::integer;
            break;
        case SQLITE_FLOAT:
            t = Type::real;
            break;
        case SQLITE_TEXT:
            t = Type::text;
            break;
        case SQLITE_BLOB:
            t = Type::blob;
            break;
        default:
            t = Type::null;
            break;
    }
    if (known)
        *known = static_cast<signed char>(t);
    return t;
}

qint64 SqlRowView::integer(int index) const {
    return sqlite3_column_int64(_stmt, index);
}

double SqlRowView::real(int index) const {
    return sqlite3_column_double(_stmt, index);
}

QString SqlRowView::text(int index) const {
    if (index < 0)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, index));
    return QString::fromUtf8(text, sqlite3_column_bytes(_stmt, index));
}

std::string_view SqlRowView::utf8(int index) const {
    if (index < 0)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, index));
    if (!text)
        return {};
    return std::string_view(text, std::size_t(sqlite3_column_bytes(_stmt, index)));
}

QVariant SqlRowView::value(const QString& column) const {
    const int i = indexOf(column);
    if (i < 0)
        return {};
    switch (type(i)) {
        case Type::integer:
            return QVariant(integer(i));
        case Type::real:
            return QVariant(real(i));
        case Type::null:
            return {};
        default:
            return QVariant(text(i));
    }
}

}  // namespace brevola

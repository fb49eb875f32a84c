/*
 * Reads result cells by column, either from a live statement or from rows copied into a buffer,
 * and fills such buffers. On the worker, append() copies the current row of a statement; a view
 * with a buffer then reads those copies without touching SQLite, while a view without one asks the
 * statement directly. Name lookups remember the order in which columns were asked for, so later
 * rows read in that order skip the hash.
 */
#include "platform/database/sql_row_view.h"

#include <sqlite3.h>

namespace brevola {

// The first row records each name with its index; when the cursor is back at the start, the same
// sequence is answered by one string comparison per column. After id and name were recorded, a row
// asking for id, then name, never reaches the hash. Absent columns are recorded too, with -1.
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
    // A cursor equal to the size means the order is still being recorded; after a mismatch it lies
    // one past the size, so nothing is added. Beyond 64 names the hash answers.
    if (_cursor == _asked.size() && _asked.size() < 64) {
        _asked.emplace_back(column, index);
        ++_cursor;
    }
    return index;
}

SqlRowView::Type SqlRowView::type(int index) const {
    if (_buffer) {
        const SqlRowBuffer::Cell* c = cell(index);
        return c ? Type(c->type) : Type::null;
    }
    // Readers ask for a column's type more than once (null check, then kind).
    signed char* known =
        index >= 0 && std::size_t(index) < _types.size() ? &_types[std::size_t(index)] : nullptr;
    // An index outside _types has no slot, so its type is asked for anew each time.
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
    if (_buffer) {
        const SqlRowBuffer::Cell* c = cell(index);
        if (!c)
            return 0;
        if (Type(c->type) == Type::integer)
            return c->integer;
        // The fraction is dropped: 2.9 reads as 2.
        if (Type(c->type) == Type::real)
            return qint64(c->real);
        // Parsed in place, without copying the bytes. A null cell has size 0, and the empty text
        // gives 0.
        return QByteArray::fromRawData(_buffer->bytes.data() + c->offset, qsizetype(c->size))
            .toLongLong();
    }
    return sqlite3_column_int64(_stmt, index);
}

double SqlRowView::real(int index) const {
    if (_buffer) {
        const SqlRowBuffer::Cell* c = cell(index);
        if (!c)
            return 0;
        // append() fills the real field for integers as well, so one field serves both kinds.
        if (Type(c->type) == Type::integer || Type(c->type) == Type::real)
            return c->real;
        return QByteArray::fromRawData(_buffer->bytes.data() + c->offset, qsizetype(c->size))
            .toDouble();
    }
    return sqlite3_column_double(_stmt, index);
}

QString SqlRowView::text(int index) const {
    if (index < 0)
        return {};
    if (_buffer) {
        const SqlRowBuffer::Cell* c = cell(index);
        if (!c)
            return {};
        // Formatted here rather than through utf8(), which would overwrite _number and with it a
        // view handed out earlier.
        if (Type(c->type) == Type::integer)
            return QString::number(c->integer);
        const std::string_view bytes = utf8(index);
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    // The text is fetched before its size, because fetching it may convert the value and change
    // the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, index));
    return QString::fromUtf8(text, sqlite3_column_bytes(_stmt, index));
}

// The result borrows its bytes. For a buffered integer it points into _number and holds only until
// the next such call; otherwise it points into the buffer, or into SQLite's memory, which the next
// step may free.
std::string_view SqlRowView::utf8(int index) const {
    if (index < 0)
        return {};
    if (_buffer) {
        const SqlRowBuffer::Cell* c = cell(index);
        if (!c || Type(c->type) == Type::null)
            return {};
        if (Type(c->type) == Type::integer) {
            // Integers keep no bytes; their text form is made in the row's own store.
            _number = QByteArray::number(c->integer);
            return std::string_view(_number.constData(), std::size_t(_number.size()));
        }
        return std::string_view(_buffer->bytes.data() + c->offset, c->size);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, index));
    if (!text)
        return {};
    return std::string_view(text, std::size_t(sqlite3_column_bytes(_stmt, index)));
}

QVariant SqlRowView::value(const QString& column) const {
    const int i = indexOf(column);
    if (i < 0)
        return {};
    // The type is asked before the value is read, since reading a column as text can convert it
    // inside SQLite.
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

void SqlRowBuffer::append(sqlite3_stmt* stmt) {
    // One call into the statement per cell: the column's value is read through its handle,
    // which skips the statement's per-call checks (this connection is used on one thread).
    const std::size_t first = cells.size();
    // Rows lie one after another: with 3 columns and 2 rows stored, the new row takes cells 6 to
    // 8, where cell(2, 0) finds its start.
    cells.resize(first + std::size_t(columnCount));
    Cell* cell = cells.data() + first;
    for (int c = 0; c < columnCount; ++c, ++cell) {
        sqlite3_value* value = sqlite3_column_value(stmt, c);
        switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                cell->type = static_cast<signed char>(SqlRowView::Type::integer);
                cell->integer = sqlite3_value_int64(value);
                cell->real = double(cell->integer);
                // Integers skip the text step and keep offset and size at 0; readers make their
                // text on demand.
                continue;
            case SQLITE_FLOAT:
                cell->type = static_cast<signed char>(SqlRowView::Type::real);
                cell->real = sqlite3_value_double(value);
                cell->integer = qint64(cell->real);
                break;
            case SQLITE_TEXT:
                cell->type = static_cast<signed char>(SqlRowView::Type::text);
                break;
            case SQLITE_BLOB:
                cell->type = static_cast<signed char>(SqlRowView::Type::blob);
                break;
            default:
                cell->type = static_cast<signed char>(SqlRowView::Type::null);
                continue;
        }
        // Texts, blobs and reals keep their text form (a real's as SQLite writes it, as the
        // in-place view gives it).
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        // An offset is kept rather than a pointer, because bytes may move as it grows. With 10
        // bytes stored, the text "abc" gets offset 10 and size 3.
        cell->offset = quint32(bytes.size());
        cell->size = quint32(size);
        // SQLite gives a null pointer for an empty blob, so nothing is appended then.
        if (text)
            bytes.append(text, std::size_t(size));
    }
    ++rowCount;
}

}  // namespace brevola

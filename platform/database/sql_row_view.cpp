#include "platform/database/sql_row_view.h"

#include <sqlite3.h>

namespace brevola {

SqlRowView::Type SqlRowView::type(int index) const {
    switch (sqlite3_column_type(_stmt, index)) {
        case SQLITE_INTEGER:
            return Type::integer;
        case SQLITE_FLOAT:
            return Type::real;
        case SQLITE_TEXT:
            return Type::text;
        case SQLITE_BLOB:
            return Type::blob;
        default:
            return Type::null;
    }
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

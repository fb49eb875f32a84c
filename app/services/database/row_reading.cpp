/*
 * Turns single columns of a stored row into typed values, with one set of readers for SqlRow and a
 * matching set for SqlRowView. Null gives a fallback or an empty optional, a wrong kind in a
 * numeric column throws RecordFormatError, and an unreadable date counts as missing. The throw
 * ends the reading of that row, and the function from skippedRowPrinter then reports it. Both sets
 * must follow the same rules, because the readRecord templates compile against either.
 */
#include "services/database/row_reading.h"

#include "models/record_format_error.h"

#include "services/debug_console.h"

#include <cmath>

namespace brevola {

namespace rows {

QString textOr(const SqlRow& row, const QString& column, const QString& fallback) {
    const QVariant& v = row.value(column);
    return v.isNull() ? fallback : v.toString();
}

std::optional<QString> optionalText(const SqlRow& row, const QString& column) {
    const QVariant& v = row.value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

// An integer passes as it is, a real only if it is whole: 3.0 gives 3, while 3.5 and the text "3"
// throw.
std::optional<qint64> optionalInteger(const SqlRow& row, const QString& column) {
    const QVariant& v = row.value(column);
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    if (v.typeId() == QMetaType::Double) {
        // Columns without a declared type keep what the cloud sent; a whole real is fine.
        const double d = v.toDouble();
        // Infinity equals its own truncation, so the finite check is needed to keep it from the
        // cast.
        if (std::isfinite(d) && std::trunc(d) == d)
            return qint64(d);
    }
    throw RecordFormatError(QStringLiteral("column ") + column +
                            QStringLiteral(" holds no integer: ") + v.toString());
}

// The fallback replaces null only; a value of the wrong kind still throws.
qint64 integerOr(const SqlRow& row, const QString& column, qint64 fallback) {
    return optionalInteger(row, column).value_or(fallback);
}

// Accepts integers as well as reals, but text that looks like a number throws.
double realOr(const SqlRow& row, const QString& column, double fallback) {
    const QVariant& v = row.value(column);
    if (v.isNull())
        return fallback;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return v.toDouble();
    throw RecordFormatError(QStringLiteral("column ") + column +
                            QStringLiteral(" holds no number: ") + v.toString());
}

// The fallback is taken at the time of reading, so a row without a usable date gets a different
// time on each read.
DateTime dateOrNow(const SqlRow& row, const QString& column) {
    if (auto date = optionalDate(row, column))
        return *date;
    return DateTime::now();
}

// Text that does not parse gives an empty result and no exception, so a bad date never causes a
// row to be skipped.
std::optional<DateTime> optionalDate(const SqlRow& row, const QString& column) {
    const QVariant& v = row.value(column);
    if (v.isNull())
        return std::nullopt;
    return DateTime::tryParse(v.toString());
}

void printIfFails(QFuture<int> future, const QString& context) {
    // The context is captured by copy because the handler may run after the caller has returned.
    // The future that onFailed returns is dropped, which does not cancel the handler.
    future.onFailed([context](const std::exception& e) {
        debugPrint(QStringLiteral("[db] ") + context + QStringLiteral(" failed: ") +
                   QString::fromUtf8(e.what()));
        // The handler must yield the future's own type, hence an int that nobody reads.
        return 0;
    });
}

QString textOr(const SqlRowView& row, const QString& column, const QString& fallback) {
    // The name is looked up once, and the later calls use the index.
    const int i = row.indexOf(column);
    return row.isNull(i) ? fallback : row.text(i);
}

std::optional<QString> optionalText(const SqlRowView& row, const QString& column) {
    const int i = row.indexOf(column);
    if (row.isNull(i))
        return std::nullopt;
    return row.text(i);
}

// Must accept and refuse the same values as the SqlRow overload.
std::optional<qint64> optionalInteger(const SqlRowView& row, const QString& column) {
    const int i = row.indexOf(column);
    if (row.isNull(i))
        return std::nullopt;
    switch (row.type(i)) {
        case SqlRowView::Type::integer:
            return row.integer(i);
        case SqlRowView::Type::real: {
            const double d = row.real(i);
            if (std::isfinite(d) && std::trunc(d) == d)
                return qint64(d);
            // A fractional or infinite real leaves the switch and reaches the throw below, as text
            // and blobs do.
            break;
        }
        default:
            break;
    }
    throw RecordFormatError(QStringLiteral("column ") + column +
                            QStringLiteral(" holds no integer: ") + row.text(i));
}

qint64 integerOr(const SqlRowView& row, const QString& column, qint64 fallback) {
    return optionalInteger(row, column).value_or(fallback);
}

double realOr(const SqlRowView& row, const QString& column, double fallback) {
    const int i = row.indexOf(column);
    if (row.isNull(i))
        return fallback;
    const SqlRowView::Type type = row.type(i);
    if (type == SqlRowView::Type::integer || type == SqlRowView::Type::real)
        return row.real(i);
    throw RecordFormatError(QStringLiteral("column ") + column +
                            QStringLiteral(" holds no number: ") + row.text(i));
}

DateTime dateOrNow(const SqlRowView& row, const QString& column) {
    if (auto date = optionalDate(row, column))
        return *date;
    return DateTime::now();
}

std::optional<DateTime> optionalDate(const SqlRowView& row, const QString& column) {
    const int i = row.indexOf(column);
    if (row.isNull(i))
        return std::nullopt;
    // Read from the stored bytes: no text is built for a date.
    const std::string_view text = row.utf8(i);
    // A string_view need not end in a zero byte, so the length is passed along.
    return DateTime::tryParseUtf8(text.data(), qsizetype(text.size()));
}

std::function<void(const SqlRowView&, const std::exception&)> skippedRowPrinter(
    const QString& table) {
    // The table name is copied into the function, which can therefore outlive the argument. A note
    // with id 7 and the text "x" in favorite prints "[db] skipped an unreadable row of notes (id
    // 7): column favorite holds no integer: x".
    return [table](const SqlRowView& row, const std::exception& error) {
        debugPrint(QStringLiteral("[db] skipped an unreadable row of ") + table +
                   QStringLiteral(" (id ") + row.value(QStringLiteral("id")).toString() +
                   QStringLiteral("): ") + QString::fromUtf8(error.what()));
    };
}

// The exception's own text is not printed, so this line does not tell which operation failed.
void reportGuardedFailure(const std::exception&) {
    debugPrint(QStringLiteral("Somothing went wrong"));
}

// The wording matches skippedRowPrinter, so a change to one message belongs in both.
void reportSkippedRow(const QString& table, const SqlRow& row, const std::exception& error) {
    debugPrint(QStringLiteral("[db] skipped an unreadable row of ") + table +
               QStringLiteral(" (id ") + row.value(QStringLiteral("id")).toString() +
               QStringLiteral("): ") + QString::fromUtf8(error.what()));
}

}  // namespace rows
}  // namespace brevola

#include "services/database/row_reading.h"

#include "models/record_format_error.h"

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

std::optional<qint64> optionalInteger(const SqlRow& row, const QString& column) {
    const QVariant& v = row.value(column);
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    if (v.typeId() == QMetaType::Double) {
        // Columns without a declared type keep what the cloud sent; a whole real is fine.
        const double d = v.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d)
            return qint64(d);
    }
    throw RecordFormatError(QStringLiteral("column ") + column +
                            QStringLiteral(" holds no integer: ") + v.toString());
}

qint64 integerOr(const SqlRow& row, const QString& column, qint64 fallback) {
    return optionalInteger(row, column).value_or(fallback);
}

double realOr(const SqlRow& row, const QString& column, double fallback) {
    const QVariant& v = row.value(column);
    if (v.isNull())
        return fallback;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return v.toDouble();
    throw RecordFormatError(QStringLiteral("column ") + column +
                            QStringLiteral(" holds no number: ") + v.toString());
}

DateTime dateOrNow(const SqlRow& row, const QString& column) {
    if (auto date = optionalDate(row, column))
        return *date;
    return DateTime::now();
}

std::optional<DateTime> optionalDate(const SqlRow& row, const QString& column) {
    const QVariant& v = row.value(column);
    if (v.isNull())
        return std::nullopt;
    return DateTime::tryParse(v.toString());
}

void printIfFails(QFuture<int> future, const QString& context) {
    future.onFailed([context](const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[db] ") + context + QStringLiteral(" failed: ") +
                                  QString::fromUtf8(e.what());
        return 0;
    });
}

void reportGuardedFailure(const std::exception&) {
    qDebug().noquote() << QStringLiteral("Somothing went wrong");
}

void reportSkippedRow(const QString& table, const SqlRow& row, const std::exception& error) {
    qDebug().noquote() << QStringLiteral("[db] skipped an unreadable row of ") + table +
                              QStringLiteral(" (id ") + row.value(QStringLiteral("id")).toString() +
                              QStringLiteral("): ") + QString::fromUtf8(error.what());
}

}  // namespace rows
}  // namespace brevola

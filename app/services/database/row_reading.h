#pragma once

#include "base/date_time.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_row_view.h"

#include <QDebug>
#include <QFuture>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace brevola::rows {

// Readers of one column of a stored row, shared by the table access classes. A value of
// the wrong kind in an integer column throws RecordFormatError.
QString textOr(const SqlRow& row, const QString& column, const QString& fallback = {});
std::optional<QString> optionalText(const SqlRow& row, const QString& column);
std::optional<qint64> optionalInteger(const SqlRow& row, const QString& column);
qint64 integerOr(const SqlRow& row, const QString& column, qint64 fallback = 0);
double realOr(const SqlRow& row, const QString& column, double fallback = 0.0);
// ISO-8601; the current time when null or unreadable.
DateTime dateOrNow(const SqlRow& row, const QString& column);
// Null when null or unreadable.
std::optional<DateTime> optionalDate(const SqlRow& row, const QString& column);

// A statement started without waiting: its failure is printed, not passed on.
void printIfFails(QFuture<int> future, const QString& context);

// The same readers over a row read in place on the worker.
QString textOr(const SqlRowView& row, const QString& column, const QString& fallback = {});
std::optional<QString> optionalText(const SqlRowView& row, const QString& column);
std::optional<qint64> optionalInteger(const SqlRowView& row, const QString& column);
qint64 integerOr(const SqlRowView& row, const QString& column, qint64 fallback = 0);
double realOr(const SqlRowView& row, const QString& column, double fallback = 0.0);
DateTime dateOrNow(const SqlRowView& row, const QString& column);
std::optional<DateTime> optionalDate(const SqlRowView& row, const QString& column);

// What a mapped read does with a row that does not read: prints it.
std::function<void(const SqlRowView&, const std::exception&)> skippedRowPrinter(
    const QString& table);

// Prints the console line of a guarded operation's failure.
void reportGuardedFailure(const std::exception& error);
// Prints that one unreadable row was left out of a table's read.
void reportSkippedRow(const QString& table, const SqlRow& row, const std::exception& error);

}  // namespace brevola::rows

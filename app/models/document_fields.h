#pragma once

#include "base/date_time.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace brevola::fields {

// Readers of one field of a decoded document (cloud data, JSON objects). "Absent" is a missing
// key or a null value; a value of the wrong type throws RecordFormatError naming the key.
// A cloud timestamp arrives as a QVariant holding a DateTime.

bool isAbsent(const QVariantMap& map, const QString& key);
bool isTimestamp(const QVariant& value);
bool isInteger(const QVariant& value);  // integer types, or a real without a fraction
bool isNumber(const QVariant& value);

QString text(const QVariantMap& map, const QString& key);  // required
QString textOr(const QVariantMap& map, const QString& key, const QString& fallback);
std::optional<QString> optionalText(const QVariantMap& map, const QString& key);

qint64 integer(const QVariantMap& map, const QString& key);  // required
qint64 integerOr(const QVariantMap& map, const QString& key, qint64 fallback);
// Any number, the fraction dropped; none when absent.
std::optional<qint64> wholeNumber(const QVariantMap& map, const QString& key);
double realOr(const QVariantMap& map, const QString& key, double fallback);  // must be a real

bool truth(const QVariantMap& map, const QString& key);  // required
bool truthOr(const QVariantMap& map, const QString& key, bool fallback);
std::optional<bool> optionalTruth(const QVariantMap& map, const QString& key);

// A cloud timestamp as a local date-time; the fallback when absent.
DateTime timestampOr(const QVariantMap& map, const QString& key, const DateTime& fallback);

// The text form of any value (a timestamp's is "Timestamp(seconds=…, nanoseconds=…)").
QString textForm(const QVariant& value);

[[noreturn]] void wrongType(const QString& key, const char* expected);

}  // namespace brevola::fields

namespace brevola::fields {
// A date given as ISO-8601 text (or a timestamp); the fallback when absent or unreadable.
DateTime isoDateOr(const QVariantMap& map, const QString& key, const DateTime& fallback);
}  // namespace brevola::fields

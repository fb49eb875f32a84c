/*
 * Reads single fields out of a decoded document map and returns them as typed values, throwing
 * RecordFormatError when a value has the wrong type. The required readers check the type straight
 * away; the Or and optional forms first ask isAbsent and then apply a type check to what is
 * present. A fallback therefore covers a missing or null field but not a mistyped one, except in
 * isoDateOr, which also falls back on text it cannot parse. No state is kept between calls.
 */
#include "models/document_fields.h"

#include "models/record_format_error.h"

#include <cmath>

namespace brevola::fields {

// Does not return, so the readers can write their check as a bare if and use the value on the next
// line.
void wrongType(const QString& key, const char* expected) {
    throw RecordFormatError(QStringLiteral("field \"") + key + QStringLiteral("\" is not ") +
                            QString::fromLatin1(expected));
}

// One lookup covers a missing key, an invalid variant and a null one, such as the variant Qt makes
// from a JSON null.
bool isAbsent(const QVariantMap& map, const QString& key) {
    const auto it = map.constFind(key);
    return it == map.constEnd() || !it->isValid() || it->isNull();
}

bool isTimestamp(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<DateTime>();
}

bool isInteger(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = value.toDouble();
            // The isfinite test is needed because trunc(infinity) equals infinity and would pass
            // as whole. 3.0 counts as an integer, 3.5 does not.
            return std::isfinite(d) && std::trunc(d) == d;
        }
        default:
            return false;
    }
}

bool isNumber(const QVariant& value) {
    return isInteger(value) || value.typeId() == QMetaType::Double ||
           value.typeId() == QMetaType::Float;
}

// A missing key gives an invalid variant, whose type is not QString, so absent and mistyped fields
// fail alike. Numbers are not converted to text.
QString text(const QVariantMap& map, const QString& key) {
    const QVariant v = map.value(key);
    if (v.typeId() != QMetaType::QString)
        wrongType(key, "a text");
    return v.toString();
}

QString textOr(const QVariantMap& map, const QString& key, const QString& fallback) {
    if (isAbsent(map, key))
        return fallback;
    return text(map, key);
}

std::optional<QString> optionalText(const QVariantMap& map, const QString& key) {
    if (isAbsent(map, key))
        return std::nullopt;
    return text(map, key);
}

qint64 integer(const QVariantMap& map, const QString& key) {
    const QVariant v = map.value(key);
    if (!isInteger(v))
        wrongType(key, "an integer");
    return v.toLongLong();
}

qint64 integerOr(const QVariantMap& map, const QString& key, qint64 fallback) {
    if (isAbsent(map, key))
        return fallback;
    return integer(map, key);
}

std::optional<qint64> wholeNumber(const QVariantMap& map, const QString& key) {
    if (isAbsent(map, key))
        return std::nullopt;
    const QVariant v = map.value(key);
    if (!isNumber(v))
        wrongType(key, "a number");
    // Integer types skip the detour through double, which cannot hold every 64-bit integer exactly
    // beyond 2^53. Reals are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (isInteger(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float) {
        return v.toLongLong();
    }
    return qint64(std::trunc(v.toDouble()));
}

double realOr(const QVariantMap& map, const QString& key, double fallback) {
    if (isAbsent(map, key))
        return fallback;
    const QVariant v = map.value(key);
    // Stricter than isNumber: a value stored as an integer type, such as 3, is rejected here,
    // while 3.0 passes.
    if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)
        wrongType(key, "a real");
    return v.toDouble();
}

bool truth(const QVariantMap& map, const QString& key) {
    const QVariant v = map.value(key);
    if (v.typeId() != QMetaType::Bool)
        wrongType(key, "a truth value");
    return v.toBool();
}

bool truthOr(const QVariantMap& map, const QString& key, bool fallback) {
    if (isAbsent(map, key))
        return fallback;
    return truth(map, key);
}

std::optional<bool> optionalTruth(const QVariantMap& map, const QString& key) {
    if (isAbsent(map, key))
        return std::nullopt;
    return truth(map, key);
}

// Only a stored value is converted to local time; the fallback is handed back as it came.
DateTime timestampOr(const QVariantMap& map, const QString& key, const DateTime& fallback) {
    if (isAbsent(map, key))
        return fallback;
    const QVariant v = map.value(key);
    if (!isTimestamp(v))
        wrongType(key, "a timestamp");
    return v.value<DateTime>().toLocal();
}

QString textForm(const QVariant& value) {
    if (isTimestamp(value)) {
        const qint64 us = value.value<DateTime>().microsecondsSinceEpoch();
        // Rounds down for times before the epoch, so the nanoseconds stay non-negative: -1
        // microsecond gives seconds -1 and nanoseconds 999999000.
        const qint64 seconds = us >= 0 ? us / 1000000 : -((-us + 999999) / 1000000);
        const qint64 nanos = (us - seconds * 1000000) * 1000;
        return QStringLiteral("Timestamp(seconds=%1, nanoseconds=%2)").arg(seconds).arg(nanos);
    }
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return value.toString();
}

}  // namespace brevola::fields

namespace brevola::fields {
DateTime isoDateOr(const QVariantMap& map, const QString& key, const DateTime& fallback) {
    if (isAbsent(map, key))
        return fallback;
    const QVariant v = map.value(key);
    if (isTimestamp(v))
        return v.value<DateTime>().toLocal();
    // Unlike timestampOr, a value of another type is not an error: its text form is parsed, and
    // the fallback stands in if that yields nothing.
    return DateTime::tryParse(textForm(v)).value_or(fallback);
}
}  // namespace brevola::fields

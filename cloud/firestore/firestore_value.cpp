/*
 * Converts timestamps between epoch counts, the app's DateTime and RFC 3339 text, and implements
 * the checked accessors and the equality of the variant-backed Firestore value. The conversions
 * that build a Timestamp end in normalised(), which keeps nanos in 0..999,999,999 before 1970 too,
 * so the defaulted comparison of seconds, then nanos, follows time order. A value carries a type
 * tag beside its variant, and each accessor checks the tag before it reads. The tag is needed
 * because strings and references share one alternative, and null and the server-time sentinel
 * share the empty one.
 */
#include "cloud/firestore/firestore_value.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace brevola::cloud {
namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before, so a leap day falls at the
    // end of the counted year and shifts no later month.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5
    // = 306. The -3 wraps in unsigned arithmetic, and the sum wraps back into 0..9.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years of 146097 days. For 1970-01-01 the year is 1969, so era is 4, yoe 369
    // and doe 135080; 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil(), with the results in y, m and d. Day 0 gives era 4, doe 135080, yoe
// 369 and doy 306, then mp 10, which is January; the last line moves the year from 1969 to 1970.
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool leap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1..12, as it indexes the table.
unsigned monthDays(std::int64_t y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Brings any nanosecond count into 0..999,999,999 and carries the rest into the seconds. The
// remainder takes the sign of the dividend, so (0, -1) first stays at -1 and then becomes (-1,
// 999,999,999).
Timestamp normalised(std::int64_t seconds, std::int64_t nanos) {
    seconds += nanos / kNanosPerSecond;
    nanos %= kNanosPerSecond;
    if (nanos < 0) {
        nanos += kNanosPerSecond;
        --seconds;
    }
    return {seconds, static_cast<std::int32_t>(nanos)};
}

// Division rounded down, where plain / rounds towards zero: floorDiv(-1, 1000) is -1, not 0. This
// keeps the remainders taken by the callers non-negative for times before 1970.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

Timestamp Timestamp::fromDateTime(const DateTime& value) {
    const std::int64_t us = value.microsecondsSinceEpoch();
    const std::int64_t s = floorDiv(us, 1'000'000);
    return normalised(s, (us - s * 1'000'000) * 1000);
}

Timestamp Timestamp::fromMilliseconds(std::int64_t ms) {
    const std::int64_t s = floorDiv(ms, 1000);
    return normalised(s, (ms - s * 1000) * 1'000'000);
}

Timestamp Timestamp::parse(const QString& text) {
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})[Tt](\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?(?:([Zz])|([+-])(\d{2}):(\d{2}))$)"));
    const auto m = form.match(text);
    if (!m.hasMatch()) {
        throw std::invalid_argument("not an RFC 3339 timestamp: " + text.toStdString());
    }
    const std::int64_t year = m.captured(1).toLongLong();
    const unsigned month = m.captured(2).toUInt();
    const unsigned day = m.captured(3).toUInt();
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    // The month is tested before monthDays() uses it as an index. Second 60 is let through for
    // leap seconds and counts as second 0 of the next minute.
    if (month < 1 || month > 12 || day < 1 || day > monthDays(year, month) || hour > 23 ||
        minute > 59 || second > 60) {
        throw std::invalid_argument("impossible timestamp: " + text.toStdString());
    }
    std::int64_t nanos = 0;
    if (m.hasCaptured(7)) {
        // The fraction is padded on the right to nine digits, so ".5" reads as 500,000,000
        // nanoseconds and not as 5.
        nanos = m.captured(7).leftJustified(9, QLatin1Char('0')).toLongLong();
    }
    std::int64_t seconds =
        daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    // Group 9 is the sign of a numeric offset and is not captured for "Z". A local time ahead of
    // UTC is moved back: 12:00:00+02:00 becomes 10:00:00Z.
    if (m.hasCaptured(9)) {
        const std::int64_t offset =
            m.captured(10).toLongLong() * 3600 + m.captured(11).toLongLong() * 60;
        seconds -= m.captured(9) == QLatin1String("+") ? offset : -offset;
    }
    return normalised(seconds, nanos);
}

DateTime Timestamp::toDateTime() const {
    return DateTime::fromMicrosecondsSinceEpoch(seconds * 1'000'000 + nanos / 1000);
}

// Non-negative nanos make this round down before 1970 as well: one millisecond before the epoch is
// stored as (-1, 999,000,000) and gives -1000 + 999 = -1.
std::int64_t Timestamp::toMilliseconds() const {
    return seconds * 1000 + nanos / 1'000'000;
}

QString Timestamp::toString() const {
    // Rounding down keeps rest in 0..86399: for seconds = -1 the day is -1 and rest 86399, which
    // prints as 1969-12-31T23:59:59.
    const std::int64_t days = floorDiv(seconds, 86400);
    const std::int64_t rest = seconds - days * 86400;
    std::int64_t y = 0;
    unsigned mo = 0;
    unsigned d = 0;
    civilFromDays(days, y, mo, d);
    return QStringLiteral("%1-%2-%3T%4:%5:%6.%7Z")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(mo, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'))
        .arg(rest / 3600, 2, 10, QLatin1Char('0'))
        .arg((rest / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(rest % 60, 2, 10, QLatin1Char('0'))
        .arg(nanos, 9, 10, QLatin1Char('0'));
}

// The elements sit behind a shared pointer to const, so copies of the value share them and none
// can change them for another.
FirestoreValue::FirestoreValue(FirestoreArray values)
    : _type(Type::array), _data(std::make_shared<const FirestoreArray>(std::move(values))) {}

FirestoreValue::FirestoreValue(FirestoreMap fields)
    : _type(Type::map), _data(std::make_shared<const FirestoreMap>(std::move(fields))) {}

FirestoreValue FirestoreValue::bytes(QByteArray value) {
    return FirestoreValue(Type::bytes, Data(std::move(value)));
}

// Held as a QString like a plain string; only the type tag tells the two apart, so toString()
// throws for a reference.
FirestoreValue FirestoreValue::reference(QString path) {
    return FirestoreValue(Type::reference, Data(std::move(path)));
}

FirestoreValue FirestoreValue::serverTimestamp() {
    return FirestoreValue(Type::serverTimestamp, Data());
}

void FirestoreValue::wrongType(Type wanted) const {
    const QString text = QStringLiteral("expected a ") + typeName(wanted) +
                         QStringLiteral(" value, found ") + typeName(_type);
    throw std::invalid_argument(text.toStdString());
}

bool FirestoreValue::toBool() const {
    if (_type != Type::boolean)
        wrongType(Type::boolean);
    return std::get<bool>(_data);
}

std::int64_t FirestoreValue::toInteger() const {
    if (_type != Type::integer)
        wrongType(Type::integer);
    return std::get<std::int64_t>(_data);
}

// The one accessor that takes two types: toInteger() still throws for a double, even 1.0. Integers
// beyond 2^53 may lose their lowest digits here.
double FirestoreValue::toDouble() const {
    if (_type == Type::integer)
        return static_cast<double>(std::get<std::int64_t>(_data));
    if (_type != Type::doubleValue)
        wrongType(Type::doubleValue);
    return std::get<double>(_data);
}

Timestamp FirestoreValue::toTimestamp() const {
    if (_type != Type::timestamp)
        wrongType(Type::timestamp);
    return std::get<Timestamp>(_data);
}

QString FirestoreValue::toString() const {
    if (_type != Type::string)
        wrongType(Type::string);
    return std::get<QString>(_data);
}

QByteArray FirestoreValue::toBytes() const {
    if (_type != Type::bytes)
        wrongType(Type::bytes);
    return std::get<QByteArray>(_data);
}

QString FirestoreValue::referencePath() const {
    if (_type != Type::reference)
        wrongType(Type::reference);
    return std::get<QString>(_data);
}

GeoPoint FirestoreValue::toGeoPoint() const {
    if (_type != Type::geoPoint)
        wrongType(Type::geoPoint);
    return std::get<GeoPoint>(_data);
}

// The reference points into the shared data, so it is valid only while some value holding that
// array exists. Keep the value in a variable rather than calling this on a temporary that ends
// before the use.
const FirestoreArray& FirestoreValue::toArray() const {
    if (_type != Type::array)
        wrongType(Type::array);
    return *std::get<std::shared_ptr<const FirestoreArray>>(_data);
}

const FirestoreMap& FirestoreValue::toMap() const {
    if (_type != Type::map)
        wrongType(Type::map);
    return *std::get<std::shared_ptr<const FirestoreMap>>(_data);
}

// The tags must match first, so integer 1 and double 1.0 differ.
bool FirestoreValue::operator==(const FirestoreValue& other) const {
    if (_type != other._type)
        return false;
    switch (_type) {
        case Type::null:
        case Type::serverTimestamp:
            return true;
        case Type::doubleValue: {
            const double a = std::get<double>(_data);
            const double b = std::get<double>(other._data);
            return a == b || (std::isnan(a) && std::isnan(b));
        }
        // Comparing the variants would compare the shared pointers' addresses. Comparing the
        // contents makes separately built arrays and maps equal, and brings each pair of elements
        // back to this operator.
        case Type::array:
            return toArray() == other.toArray();
        case Type::map:
            return toMap() == other.toMap();
        default:
            return _data == other._data;
    }
}

QString FirestoreValue::typeName(Type type) {
    switch (type) {
        case Type::null:
            return QStringLiteral("null");
        case Type::boolean:
            return QStringLiteral("boolean");
        case Type::integer:
            return QStringLiteral("integer");
        case Type::doubleValue:
            return QStringLiteral("double");
        case Type::timestamp:
            return QStringLiteral("timestamp");
        case Type::string:
            return QStringLiteral("string");
        case Type::bytes:
            return QStringLiteral("bytes");
        case Type::reference:
            return QStringLiteral("reference");
        case Type::geoPoint:
            return QStringLiteral("geoPoint");
        case Type::array:
            return QStringLiteral("array");
        case Type::map:
            return QStringLiteral("map");
        case Type::serverTimestamp:
            return QStringLiteral("server timestamp");
    }
    // Reached only for a number that is none of the enumerators, since each of them has a case
    // above.
    return {};
}

}  // namespace brevola::cloud

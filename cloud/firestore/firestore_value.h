#pragma once

#include "base/date_time.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <compare>
#include <cstdint>
#include <memory>
#include <variant>

namespace brevola::cloud {

// A Cloud Firestore timestamp: seconds since the epoch (UTC) and nanoseconds 0..999,999,999.
struct Timestamp {
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;

    static Timestamp fromDateTime(const DateTime& value);
    static Timestamp fromMilliseconds(std::int64_t ms);
    // RFC 3339 as the REST API writes it ("2024-01-02T03:04:05.123456789Z", an offset or
    // none of the fraction); throws std::invalid_argument for anything else.
    static Timestamp parse(const QString& text);

    // Local date-time (microseconds: nanoseconds below are dropped).
    DateTime toDateTime() const;
    // Milliseconds since the epoch, as the sync cursors count (seconds × 1000 + nanos / 10^6).
    std::int64_t toMilliseconds() const;
    QString toString() const;  // RFC 3339 in UTC with nine fraction digits

    auto operator<=>(const Timestamp&) const = default;
};

struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const GeoPoint&) const = default;
};

class FirestoreValue;
using FirestoreArray = QList<FirestoreValue>;
using FirestoreMap = QMap<QString, FirestoreValue>;

// One Firestore value of any type, and the one write-only sentinel: the server's time,
// which a write turns into a field transform.
class FirestoreValue {
public:
    enum class Type {
        null,
        boolean,
        integer,
        doubleValue,
        timestamp,
        string,
        bytes,
        reference,
        geoPoint,
        array,
        map,
        serverTimestamp,
    };

    FirestoreValue() = default;  // null
    FirestoreValue(std::nullptr_t) {}
    FirestoreValue(bool value) : _type(Type::boolean), _data(value) {}
    FirestoreValue(int value) : _type(Type::integer), _data(std::int64_t{value}) {}
    FirestoreValue(std::int64_t value) : _type(Type::integer), _data(value) {}
    FirestoreValue(double value) : _type(Type::doubleValue), _data(value) {}
    FirestoreValue(const QString& value) : _type(Type::string), _data(value) {}
    FirestoreValue(const char* utf8) : FirestoreValue(QString::fromUtf8(utf8)) {}
    FirestoreValue(Timestamp value) : _type(Type::timestamp), _data(value) {}
    FirestoreValue(GeoPoint value) : _type(Type::geoPoint), _data(value) {}
    FirestoreValue(FirestoreArray values);
    FirestoreValue(FirestoreMap fields);

    static FirestoreValue bytes(QByteArray value);
    // A document reference by its path under the documents root ("collaborations/abc"), or
    // a whole resource name when it names another database.
    static FirestoreValue reference(QString path);
    static FirestoreValue serverTimestamp();

    Type type() const { return _type; }
    bool isNull() const { return _type == Type::null; }

    // Each throws std::invalid_argument when the value is of another type.
    bool toBool() const;
    std::int64_t toInteger() const;
    double toDouble() const;  // integers are widened
    Timestamp toTimestamp() const;
    QString toString() const;
    QByteArray toBytes() const;
    QString referencePath() const;
    GeoPoint toGeoPoint() const;
    const FirestoreArray& toArray() const;
    const FirestoreMap& toMap() const;

    // Same type and value (NaN equals NaN: a stored value compares equal to itself).
    bool operator==(const FirestoreValue& other) const;

    static QString typeName(Type type);

private:
    using Data = std::variant<std::monostate, bool, std::int64_t, double, Timestamp, QString,
                              QByteArray, GeoPoint, std::shared_ptr<const FirestoreArray>,
                              std::shared_ptr<const FirestoreMap>>;
    FirestoreValue(Type type, Data data) : _type(type), _data(std::move(data)) {}
    [[noreturn]] void wrongType(Type wanted) const;

    Type _type = Type::null;
    Data _data;
};

}  // namespace brevola::cloud

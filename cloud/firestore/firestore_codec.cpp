/*
 * Translates Firestore values to and from the typed JSON of the REST API, where each value is an
 * object with a single type key. The value and field functions call each other to walk nested maps
 * and arrays, so the recursion goes as deep as the data. The documents root is handed down
 * unchanged through every level because references need it: they are lengthened to resource names
 * on the way out and shortened on the way in. No state is kept between calls, and an exception at
 * any depth abandons the whole conversion.
 */
#include "cloud/firestore/firestore_codec.h"

#include "cloud/firestore/firestore_path.h"

#include <QJsonArray>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace brevola::cloud::firestore_codec {
namespace {

// JSON has no number for NaN or the infinities, and Qt would write them as null, so these three
// travel as strings that decodeDouble turns back.
QJsonValue encodeDouble(double d) {
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return d;
}

double decodeDouble(const QJsonValue& v) {
    if (v.isDouble())
        return v.toDouble();
    const QString text = v.toString();
    if (text == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("Infinity"))
        return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    // Any other text has to parse in full, so "1.5" gives 1.5 while "abc" is refused. A JSON null
    // or object reads as an empty text and is refused too.
    const double parsed = text.toDouble(&ok);
    if (!v.isString() || !ok)
        throw std::invalid_argument("malformed doubleValue");
    return parsed;
}

std::int64_t decodeInteger(const QJsonValue& v) {
    bool ok = false;
    std::int64_t out = 0;
    if (v.isString()) {
        // Text outside the 64-bit range leaves ok false, so 9223372036854775808, one above the
        // maximum, throws instead of wrapping.
        out = v.toString().toLongLong(&ok);
    } else if (v.isDouble()) {
        // Some peers send small integers as numbers.
        const double d = v.toDouble();
        // Below 2^53 a double holds every whole number exactly; from there on the value may
        // already have been rounded. 5.0 passes, 5.5 and 2^53 itself do not.
        ok = std::trunc(d) == d && std::abs(d) < 9.007199254740992e15;
        out = static_cast<std::int64_t>(d);
    }
    if (!ok)
        throw std::invalid_argument("malformed integerValue");
    return out;
}

}  // namespace

QJsonObject encodeValue(const FirestoreValue& value, const QString& root) {
    using T = FirestoreValue::Type;
    switch (value.type()) {
        case T::null:
            return {{QStringLiteral("nullValue"), QJsonValue::Null}};
        case T::boolean:
            return {{QStringLiteral("booleanValue"), value.toBool()}};
        case T::integer:
            // Sent as decimal text because a JSON number is often read as a double, which would
            // change large values such as 2^53 + 1.
            return {{QStringLiteral("integerValue"), QString::number(value.toInteger())}};
        case T::doubleValue:
            return {{QStringLiteral("doubleValue"), encodeDouble(value.toDouble())}};
        case T::timestamp:
            return {{QStringLiteral("timestampValue"), value.toTimestamp().toString()}};
        case T::string:
            return {{QStringLiteral("stringValue"), value.toString()}};
        case T::bytes:
            return {
                {QStringLiteral("bytesValue"), QString::fromLatin1(value.toBytes().toBase64())}};
        case T::reference:
            return {{QStringLiteral("referenceValue"),
                     firestore_path::resourceName(root, value.referencePath())}};
        case T::geoPoint: {
            const GeoPoint p = value.toGeoPoint();
            return {{QStringLiteral("geoPointValue"),
                     QJsonObject{{QStringLiteral("latitude"), p.latitude},
                                 {QStringLiteral("longitude"), p.longitude}}}};
        }
        case T::array: {
            QJsonArray values;
            for (const FirestoreValue& item : value.toArray()) {
                // A server timestamp inside an array reaches the throw below through this call, as
                // no element is handled apart.
                values.append(encodeValue(item, root));
            }
            return {
                {QStringLiteral("arrayValue"), QJsonObject{{QStringLiteral("values"), values}}}};
        }
        case T::map:
            return {{QStringLiteral("mapValue"),
                     QJsonObject{{QStringLiteral("fields"), encodeFields(value.toMap(), root)}}}};
        // Leaves the switch for the throw after it. With no default case, the compiler can warn
        // when a new type is not handled here.
        case T::serverTimestamp:
            break;
    }
    throw std::invalid_argument(
        "a server timestamp has no stored form (only a top-level or "
        "map field of a write can be one)");
}

FirestoreValue decodeValue(const QJsonObject& json, const QString& root) {
    // Also catches items that were not objects at all: toObject() turns them into an empty object,
    // which has size 0. Past this check begin() is known to point at an entry.
    if (json.size() != 1) {
        throw std::invalid_argument("a Firestore value has exactly one type key");
    }
    const QString kind = json.begin().key();
    const QJsonValue v = json.begin().value();
    if (kind == QLatin1String("nullValue"))
        return FirestoreValue();
    if (kind == QLatin1String("booleanValue")) {
        if (!v.isBool())
            throw std::invalid_argument("malformed booleanValue");
        return v.toBool();
    }
    if (kind == QLatin1String("integerValue"))
        return decodeInteger(v);
    if (kind == QLatin1String("doubleValue"))
        return decodeDouble(v);
    if (kind == QLatin1String("timestampValue"))
        return Timestamp::parse(v.toString());
    if (kind == QLatin1String("stringValue")) {
        if (!v.isString())
            throw std::invalid_argument("malformed stringValue");
        return v.toString();
    }
    if (kind == QLatin1String("bytesValue")) {
        // The abort option makes a stray character an error; the default decoding would skip it
        // and return different bytes.
        const auto decoded = QByteArray::fromBase64Encoding(
            v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!v.isString() || !decoded)
            throw std::invalid_argument("malformed bytesValue");
        return FirestoreValue::bytes(*decoded);
    }
    if (kind == QLatin1String("referenceValue")) {
        if (!v.isString())
            throw std::invalid_argument("malformed referenceValue");
        // A reference into another database keeps its whole name, and resourceName passes such a
        // name through, so it survives a round trip.
        return FirestoreValue::reference(firestore_path::relativePath(root, v.toString()));
    }
    if (kind == QLatin1String("geoPointValue")) {
        const QJsonObject p = v.toObject();
        // An absent coordinate reads as 0.0.
        return GeoPoint{p.value(QStringLiteral("latitude")).toDouble(),
                        p.value(QStringLiteral("longitude")).toDouble()};
    }
    if (kind == QLatin1String("arrayValue")) {
        FirestoreArray items;
        // An arrayValue without "values" gives an empty array, since each missing step reads as an
        // empty container. A mapValue without "fields" gives an empty map the same way.
        for (const QJsonValue& item : v.toObject().value(QStringLiteral("values")).toArray()) {
            items.append(decodeValue(item.toObject(), root));
        }
        return items;
    }
    if (kind == QLatin1String("mapValue")) {
        return decodeFields(v.toObject().value(QStringLiteral("fields")).toObject(), root);
    }
    throw std::invalid_argument("unknown Firestore value type " + kind.toStdString());
}

QJsonObject encodeFields(const FirestoreMap& fields, const QString& root) {
    QJsonObject out;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // The key is the field's literal name: a dot in it is not a path step and nothing is
        // quoted.
        out.insert(it.key(), encodeValue(it.value(), root));
    }
    return out;
}

FirestoreMap decodeFields(const QJsonObject& fields, const QString& root) {
    FirestoreMap out;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // A field that is not an object arrives in decodeValue empty and throws, so one malformed
        // field fails the whole map.
        out.insert(it.key(), decodeValue(it.value().toObject(), root));
    }
    return out;
}

DocumentSnapshot decodeDocument(const QJsonObject& json, const QString& root) {
    DocumentSnapshot doc;
    doc.path = firestore_path::relativePath(root, json.value(QStringLiteral("name")).toString());
    // Set without a test, so callers must pass only JSON of a document that was found.
    doc.exists = true;
    doc.data = decodeFields(json.value(QStringLiteral("fields")).toObject(), root);
    // Parsed only when present; otherwise the snapshot keeps the time it was constructed with.
    if (json.contains(QStringLiteral("createTime"))) {
        doc.createTime = Timestamp::parse(json.value(QStringLiteral("createTime")).toString());
    }
    if (json.contains(QStringLiteral("updateTime"))) {
        doc.updateTime = Timestamp::parse(json.value(QStringLiteral("updateTime")).toString());
    }
    return doc;
}

}  // namespace brevola::cloud::firestore_codec

/*
 * Converts single values between database columns and cloud fields, estimates the size of a set of
 * fields, and cleans the image references in note bodies. cloudValue and localValue are not exact
 * inverses: booleans come back as integers, and lists and timestamps as text. withBareImageNames
 * parses a body, passes each image reference through bareName, and writes the JSON anew only if
 * one of them changed.
 */
#include "services/synchronization/sync_values.h"

#include "services/images/image_storage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace brevola {

using cloud::FirestoreValue;

FirestoreValue cloudValue(const QVariant& value) {
    // A QVariant can carry a type and still be null; without the second test a null text would be
    // sent as an empty string.
    if (!value.isValid() || value.isNull())
        return FirestoreValue();
    switch (value.typeId()) {
        case QMetaType::Bool:
            return FirestoreValue(std::int64_t{value.toBool() ? 1 : 0});
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            // All integer widths are sent as one signed 64-bit type.
            return FirestoreValue(std::int64_t{value.toLongLong()});
        case QMetaType::Double:
        case QMetaType::Float:
            return FirestoreValue(value.toDouble());
        case QMetaType::QByteArray:
            return FirestoreValue::bytes(value.toByteArray());
        default:
            return FirestoreValue(value.toString());
    }
}

QVariant localValue(const FirestoreValue& value) {
    using Type = FirestoreValue::Type;
    switch (value.type()) {
        case Type::null:
        case Type::map:
        case Type::serverTimestamp:
        case Type::geoPoint:
        case Type::reference:
            return QVariant();
        case Type::boolean:
            return qint64(value.toBool() ? 1 : 0);
        case Type::integer:
            return qint64(value.toInteger());
        case Type::doubleValue:
            return value.toDouble();
        case Type::timestamp:
            return value.toTimestamp().toDateTime().toIso8601String();
        case Type::string:
            return value.toString();
        case Type::bytes:
            return value.toBytes();
        // Items are converted by this same function and then to text, so "a", 2 and true become
        // "a,2,1". A null item leaves an empty place: "a" and null give "a,".
        case Type::array: {
            QStringList items;
            for (const FirestoreValue& item : value.toArray()) {
                items.append(localValue(item).toString());
            }
            return items.join(QLatin1Char(','));
        }
    }
    return QVariant();
}

// A single field "title" holding "abc" gives 64 + 5 + (3 + 1) + 1 = 74.
int estimatedBytes(const cloud::FirestoreMap& fields) {
    qint64 sum = 64;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const FirestoreValue& v = it.value();
        qint64 size = 8;
        if (v.type() == FirestoreValue::Type::string) {
            size = v.toString().toUtf8().size() + 1;
        } else if (v.type() == FirestoreValue::Type::array) {
            // A list has no base cost of its own: "ab" and "c" count 3 + 2 = 5.
            size = 0;
            for (const FirestoreValue& item : v.toArray()) {
                size += item.type() == FirestoreValue::Type::string
                            ? item.toString().toUtf8().size() + 1
                            : 8;
            }
        }
        sum += it.key().size() + size + 1;
        // Stopping at half the int range keeps the cast below from overflowing, and two such
        // estimates can still be added as int.
        if (sum > std::numeric_limits<int>::max() / 2)
            return std::numeric_limits<int>::max() / 2;
    }
    return int(sum);
}

namespace {

// Prefixes are compared with case. For assets, ".." counts only as a whole path segment:
// "assets/a..b.png" is kept, "assets/../b.png" is not.
bool keepsAsItStands(const QString& reference) {
    static const QStringList web{QStringLiteral("http://"), QStringLiteral("https://"),
                                 QStringLiteral("data:")};
    for (const QString& prefix : web) {
        if (reference.startsWith(prefix))
            return true;
    }
    // App assets, as long as they do not climb out of the asset folder.
    return reference.startsWith(QStringLiteral("assets/")) &&
           !reference.split(QLatin1Char('/')).contains(QStringLiteral("..")) &&
           !reference.contains(QLatin1Char('\\')) && !reference.contains(QChar(0));
}

QString bareName(const QString& reference) {
    if (reference.isEmpty() || keepsAsItStands(reference))
        return reference;
    if (ImageStorage::isSafeName(reference))
        return reference;
    // The cut name is tested again, since cutting alone does not make it a safe name; one that
    // fails becomes empty.
    const QString name = ImageStorage::nameOf(reference);
    return ImageStorage::isSafeName(name) ? name : QString();
}

}  // namespace

QString withBareImageNames(const QString& delta) {
    // A cheap test that spares most bodies without images the JSON parse.
    if (!delta.contains(QStringLiteral("image")))
        return delta;
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(delta.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return delta;
    QJsonArray ops = doc.array();
    bool changed = false;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        QJsonObject op = ops.at(i).toObject();
        const QJsonValue insert = op.value(QStringLiteral("insert"));
        // Plain text is inserted as a string; only an object can be an embed.
        if (!insert.isObject())
            continue;
        QJsonObject embed = insert.toObject();
        const QJsonValue image = embed.value(QStringLiteral("image"));
        if (!image.isString())
            continue;
        const QString safe = bareName(image.toString());
        // An unchanged reference must not set the flag, or the body would be rewritten for
        // nothing.
        if (safe == image.toString())
            continue;
        // Qt's JSON objects are copies, so the new name has to be written back at each level:
        // embed into operation, operation into list. Leaving out a step would lose the change.
        embed.insert(QStringLiteral("image"), safe);
        op.insert(QStringLiteral("insert"), embed);
        ops.replace(i, op);
        changed = true;
    }
    if (!changed)
        return delta;
    // Writing the JSON anew can alter spacing and key order throughout the body, which is why an
    // unchanged one is returned as the original text above.
    return QString::fromUtf8(QJsonDocument(ops).toJson(QJsonDocument::Compact));
}

}  // namespace brevola

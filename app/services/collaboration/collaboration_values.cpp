/*
 * Converts shared-item fields in both directions by walking them recursively: the value functions
 * handle single values and call the field functions for maps, which call back for each entry.
 * Nesting such as a list of item maps therefore needs no special code. Types are not fully
 * preserved on a round trip.
 */
#include "services/collaboration/collaboration_values.h"

#include "base/date_time.h"

#include <QStringList>

namespace brevola {

using cloud::FirestoreArray;
using cloud::FirestoreMap;
using cloud::FirestoreValue;

FirestoreValue toCloudValue(const QVariant& value) {
    // Tested before the switch because DateTime is no built-in Qt type and has no case label; it
    // would end in the default branch and lose its time.
    if (value.metaType() == QMetaType::fromType<DateTime>())
        return FirestoreValue(cloud::Timestamp::fromDateTime(value.value<DateTime>()));
    switch (value.typeId()) {
        case QMetaType::Bool:
            return FirestoreValue(value.toBool());
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Integers are widened to 64 bits, so an int 5 comes back as a qint64 5.
            return FirestoreValue(static_cast<std::int64_t>(value.toLongLong()));
        case QMetaType::Double:
            return FirestoreValue(value.toDouble());
        case QMetaType::QString:
            return FirestoreValue(value.toString());
        // Comes back from fromCloudValue as a QVariantList of strings, not as a QStringList.
        case QMetaType::QStringList: {
            FirestoreArray out;
            for (const QString& s : value.toStringList()) out << FirestoreValue(s);
            return FirestoreValue(out);
        }
        case QMetaType::QVariantList: {
            FirestoreArray out;
            for (const QVariant& v : value.toList()) out << toCloudValue(v);
            return FirestoreValue(out);
        }
        case QMetaType::QVariantMap:
            return FirestoreValue(toCloudFields(value.toMap()));
        // An unsupported type or an invalid QVariant gives a default-constructed value instead of
        // an error.
        default:
            return FirestoreValue();
    }
}

FirestoreMap toCloudFields(const QVariantMap& map) {
    FirestoreMap out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        out.insert(it.key(), toCloudValue(it.value()));
    return out;
}

QVariant fromCloudValue(const FirestoreValue& value) {
    switch (value.type()) {
        case FirestoreValue::Type::boolean:
            return value.toBool();
        case FirestoreValue::Type::integer:
            return QVariant::fromValue(static_cast<qint64>(value.toInteger()));
        case FirestoreValue::Type::doubleValue:
            return value.toDouble();
        case FirestoreValue::Type::timestamp:
            return QVariant::fromValue(value.toTimestamp().toDateTime());
        case FirestoreValue::Type::string:
            return value.toString();
        case FirestoreValue::Type::array: {
            QVariantList out;
            for (const FirestoreValue& v : value.toArray()) out << fromCloudValue(v);
            return out;
        }
        case FirestoreValue::Type::map:
            return fromCloudFields(value.toMap());
        // The entry is not dropped: fromCloudFields keeps its key with an invalid QVariant.
        default:
            return QVariant();
    }
}

QVariantMap fromCloudFields(const FirestoreMap& fields) {
    QVariantMap out;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        out.insert(it.key(), fromCloudValue(it.value()));
    return out;
}

}  // namespace brevola

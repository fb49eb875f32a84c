#pragma once

#include "cloud/firestore/document_snapshot.h"
#include "cloud/firestore/firestore_value.h"

#include <QJsonObject>
#include <QString>

namespace brevola::cloud::firestore_codec {

// The REST API's JSON form of a value ({"integerValue": "5"}, {"mapValue": {"fields": ...}},
// ...). References are written as whole resource names under `documentsRoot` and read back
// as paths below it. A server-time sentinel has no value form (throws std::invalid_argument:
// writes turn it into a transform first).
QJsonObject encodeValue(const FirestoreValue& value, const QString& documentsRoot);
// Throws std::invalid_argument for JSON that is not a value of a known type.
FirestoreValue decodeValue(const QJsonObject& json, const QString& documentsRoot);

QJsonObject encodeFields(const FirestoreMap& fields, const QString& documentsRoot);
FirestoreMap decodeFields(const QJsonObject& fields, const QString& documentsRoot);

// A REST "Document" ({"name", "fields", "createTime", "updateTime"}).
DocumentSnapshot decodeDocument(const QJsonObject& json, const QString& documentsRoot);

}  // namespace brevola::cloud::firestore_codec

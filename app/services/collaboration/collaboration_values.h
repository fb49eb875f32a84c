#pragma once
// Shared-item fields between the record's map form (QVariant, DateTime for timestamps) and
// the cloud client's values.

#include "cloud/firestore/firestore_value.h"

#include <QVariant>
#include <QVariantMap>

namespace brevola {

cloud::FirestoreValue toCloudValue(const QVariant& value);
cloud::FirestoreMap toCloudFields(const QVariantMap& map);
QVariant fromCloudValue(const cloud::FirestoreValue& value);
QVariantMap fromCloudFields(const cloud::FirestoreMap& fields);

}  // namespace brevola

#pragma once

#include "cloud/firestore/firestore_value.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace brevola::cloud {

// One document as read from the server: its path below the documents root
// ("sync/uid/tasks/k1"), whether it exists, its fields and the server's times.
struct DocumentSnapshot {
    QString path;
    bool exists = false;
    FirestoreMap data;
    std::optional<Timestamp> createTime;
    std::optional<Timestamp> updateTime;

    QString id() const { return path.section(QLatin1Char('/'), -1); }
    bool contains(const QString& field) const { return data.contains(field); }
    // The field's value; null when the field is missing.
    FirestoreValue get(const QString& field) const { return data.value(field); }

    bool operator==(const DocumentSnapshot&) const = default;
};

}  // namespace brevola::cloud

Q_DECLARE_METATYPE(brevola::cloud::DocumentSnapshot)

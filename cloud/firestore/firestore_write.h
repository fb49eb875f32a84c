#pragma once

#include "cloud/firestore/firestore_value.h"

#include <QJsonObject>
#include <QString>

namespace brevola::cloud {

// One write of a commit. Fields may hold FirestoreValue::serverTimestamp() at any level of
// maps; those become server-time transforms of that field.
struct Write {
    enum class Kind {
        set,     // replaces the whole document
        merge,   // writes only the given fields (every leaf of nested maps), keeps the rest
        update,  // replaces the given top-level fields of a document that must exist
        remove,  // deletes the document (nothing happens when it does not exist)
    };

    Kind kind = Kind::set;
    QString path;
    FirestoreMap fields;

    static Write set(QString path, FirestoreMap fields);
    static Write merge(QString path, FirestoreMap fields);
    static Write update(QString path, FirestoreMap fields);
    static Write remove(QString path);

    // The REST API's JSON form ({"update": ..., "updateMask": ..., "updateTransforms": ...}).
    QJsonObject toJson(const QString& documentsRoot) const;
};

}  // namespace brevola::cloud

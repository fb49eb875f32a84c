/*
 * Turns one write into the JSON object that a Firestore REST commit takes. toJson() answers a
 * removal at once; for the other kinds split() separates the values to store from the paths that
 * get the server's time, and those paths go into "updateTransforms". The kind then decides the
 * mask: a set has none and replaces the document, a merge names the stored leaves, and an update
 * names the given top-level fields and requires that the document exists.
 */
#include "cloud/firestore/firestore_write.h"

#include "cloud/firestore/firestore_codec.h"
#include "cloud/firestore/firestore_path.h"

#include <QJsonArray>

#include <stdexcept>

namespace brevola::cloud {
namespace {

struct Split {
    FirestoreMap fields;      // what is stored as given
    QStringList leafPaths;    // every stored leaf, for a merge's mask
    QStringList serverTimes;  // field paths set to the server's time
};

// Walks one level of the map: `out` receives the values of this level, while `result` gathers full
// paths from all levels. {"a": {"b": 1, "t": server time}} gives the field {"a": {"b": 1}}, the
// leaf path for a, b and the server-time path for a, t.
void split(const FirestoreMap& in, const QStringList& prefix, bool keepEmptied, FirestoreMap& out,
           Split& result) {
    for (auto it = in.begin(); it != in.end(); ++it) {
        QStringList path = prefix;
        path << it.key();
        const FirestoreValue& value = it.value();
        if (value.type() == FirestoreValue::Type::serverTimestamp) {
            result.serverTimes << firestore_path::fieldPath(path);
        } else if (value.type() == FirestoreValue::Type::map && !value.toMap().isEmpty()) {
            FirestoreMap nested;
            split(value.toMap(), path, keepEmptied, nested, result);
            // A map that held only server times stays a map in a whole-document write; a
            // merge names only leaves, so there it is left out.
            if (!nested.isEmpty() || keepEmptied) {
                out.insert(it.key(), FirestoreValue(std::move(nested)));
            }
        } else {
            // An empty map also lands here and counts as a leaf, so a merge names it in the mask
            // and stores it as empty.
            result.leafPaths << firestore_path::fieldPath(path);
            out.insert(it.key(), value);
        }
    }
}

void rejectNestedInArrays(const FirestoreValue& value) {
    if (value.type() == FirestoreValue::Type::serverTimestamp) {
        throw std::invalid_argument("a server timestamp cannot stand inside an array");
    }
    if (value.type() == FirestoreValue::Type::array) {
        for (const FirestoreValue& item : value.toArray()) rejectNestedInArrays(item);
    } else if (value.type() == FirestoreValue::Type::map) {
        for (const FirestoreValue& item : value.toMap()) {
            if (item.type() == FirestoreValue::Type::array)
                rejectNestedInArrays(item);
        }
    }
}

// An empty list still gives a mask object. A merge that holds only server times depends on that,
// because a write without a mask replaces the whole document.
QJsonObject mask(const QStringList& paths) {
    QJsonArray list;
    for (const QString& p : paths) list.append(p);
    return {{QStringLiteral("fieldPaths"), list}};
}

}  // namespace

Write Write::set(QString path, FirestoreMap fields) {
    // The braces fill Write's members in declaration order: kind, path, fields. A change to that
    // order must be carried into these factory functions.
    return {Kind::set, std::move(path), std::move(fields)};
}
Write Write::merge(QString path, FirestoreMap fields) {
    return {Kind::merge, std::move(path), std::move(fields)};
}
Write Write::update(QString path, FirestoreMap fields) {
    return {Kind::update, std::move(path), std::move(fields)};
}
Write Write::remove(QString path) {
    return {Kind::remove, std::move(path), {}};
}

QJsonObject Write::toJson(const QString& root) const {
    // Checked for each kind, removals included, before any JSON is built.
    if (!firestore_path::isDocumentPath(path)) {
        throw std::invalid_argument("a write needs a document path: " + path.toStdString());
    }
    const QString name = firestore_path::resourceName(root, path);
    if (kind == Kind::remove) {
        return {{QStringLiteral("delete"), name}};
    }
    for (const FirestoreValue& value : fields) {
        if (value.type() == FirestoreValue::Type::array)
            rejectNestedInArrays(value);
        if (value.type() == FirestoreValue::Type::map)
            rejectNestedInArrays(value);
    }
    Split parts;
    // Emptied maps are kept for an update too: its mask names the top-level field, and Firestore
    // deletes a masked field that has no value in the document.
    split(fields, {}, kind != Kind::merge, parts.fields, parts);

    QJsonObject write{{QStringLiteral("update"),
                       QJsonObject{{QStringLiteral("name"), name},
                                   {QStringLiteral("fields"),
                                    firestore_codec::encodeFields(parts.fields, root)}}}};
    if (kind == Kind::merge) {
        write.insert(QStringLiteral("updateMask"), mask(parts.leafPaths));
    } else if (kind == Kind::update) {
        QStringList topLevel;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // A top-level server time has no entry in the stored fields, so naming it in the mask
            // would ask for its deletion. For {"a": {"b": 1}, "t": server time} the mask holds
            // only a, and all of a is replaced, where a merge would keep its other keys.
            if (it.value().type() != FirestoreValue::Type::serverTimestamp) {
                topLevel << firestore_path::fieldPath({it.key()});
            }
        }
        write.insert(QStringLiteral("updateMask"), mask(topLevel));
        // With this precondition the commit fails when the document is missing; otherwise the
        // write would create it.
        write.insert(QStringLiteral("currentDocument"),
                     QJsonObject{{QStringLiteral("exists"), true}});
    }
    // Firestore applies these after the update of the same write, so both take effect together.
    if (!parts.serverTimes.isEmpty()) {
        QJsonArray transforms;
        for (const QString& field : parts.serverTimes) {
            transforms.append(
                QJsonObject{{QStringLiteral("fieldPath"), field},
                            {QStringLiteral("setToServerValue"), QStringLiteral("REQUEST_TIME")}});
        }
        write.insert(QStringLiteral("updateTransforms"), transforms);
    }
    return write;
}

}  // namespace brevola::cloud

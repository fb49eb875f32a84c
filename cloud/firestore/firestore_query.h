#pragma once

#include "cloud/firestore/document_snapshot.h"
#include "cloud/firestore/firestore_value.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace brevola::cloud {

// A structured query of one collection: filters joined by AND, orders, a limit and cursors.
// Field names are field paths as the REST API reads them ("updatedAt", "a.b").
class Query {
public:
    enum class Op {
        equal,
        notEqual,
        less,
        lessOrEqual,
        greater,
        greaterOrEqual,
        arrayContains,
        in,
        arrayContainsAny,
        notIn,
    };

    // The collection `collectionPath` ("collaborations", "sync/uid/tasks").
    explicit Query(QString collectionPath);

    Query where(QString field, Op op, FirestoreValue value) const;
    Query orderBy(QString field, bool descending = false) const;
    Query limit(int count) const;
    Query startAt(FirestoreArray values) const;
    Query startAfter(FirestoreArray values) const;
    Query endAt(FirestoreArray values) const;
    Query endBefore(FirestoreArray values) const;
    // Continues after a document of the previous page: its values of the ordered fields and
    // its name, so that documents sharing those values are neither repeated nor skipped.
    Query startAfterDocument(const DocumentSnapshot& last) const;
    // Every collection of this id below the parent document, at any depth ("tasks/u/steps"
    // reads tasks/u/.../steps): the children of many parents in one query.
    Query allDescendants() const;

    QString collectionPath() const { return _collection; }
    // The parent document's path ("" for a top-level collection) and the collection id.
    QString parentPath() const;
    QString collectionId() const;

    QJsonObject toStructuredQuery(const QString& documentsRoot) const;

private:
    struct Filter {
        QString field;
        Op op;
        FirestoreValue value;
    };
    struct Order {
        QString field;
        bool descending;
    };
    struct Cursor {
        FirestoreArray values;
        bool before;
        std::optional<DocumentSnapshot> document;
    };

    QList<Order> effectiveOrders() const;
    QJsonObject cursorJson(const Cursor& cursor, const QString& root) const;

    QString _collection;
    QList<Filter> _filters;
    QList<Order> _orders;
    std::optional<int> _limit;
    std::optional<Cursor> _start;
    std::optional<Cursor> _end;
    bool _allDescendants = false;
};

}  // namespace brevola::cloud

/*
 * Builds a query step by step and renders it as the StructuredQuery JSON of the REST API. Each
 * builder method changes and returns a copy, so a base query can be shared and extended in several
 * ways. Rendering takes the sort order from effectiveOrders both for "orderBy" and for cursors
 * made from a document, because the server matches cursor values to the orders by position.
 */
#include "cloud/firestore/firestore_query.h"

#include "cloud/firestore/firestore_codec.h"
#include "cloud/firestore/firestore_path.h"

#include <QJsonArray>

#include <stdexcept>

namespace brevola::cloud {
namespace {

// Firestore's name for the document's own key in filters and orders; its cursor value has to be a
// reference, not a string.
const QString kName = QStringLiteral("__name__");

QString opName(Query::Op op) {
    switch (op) {
        case Query::Op::equal:
            return QStringLiteral("EQUAL");
        case Query::Op::notEqual:
            return QStringLiteral("NOT_EQUAL");
        case Query::Op::less:
            return QStringLiteral("LESS_THAN");
        case Query::Op::lessOrEqual:
            return QStringLiteral("LESS_THAN_OR_EQUAL");
        case Query::Op::greater:
            return QStringLiteral("GREATER_THAN");
        case Query::Op::greaterOrEqual:
            return QStringLiteral("GREATER_THAN_OR_EQUAL");
        case Query::Op::arrayContains:
            return QStringLiteral("ARRAY_CONTAINS");
        case Query::Op::in:
            return QStringLiteral("IN");
        case Query::Op::arrayContainsAny:
            return QStringLiteral("ARRAY_CONTAINS_ANY");
        case Query::Op::notIn:
            return QStringLiteral("NOT_IN");
    }
    return {};
}

// The text goes out as given, so a name that needs quoting must already be quoted by the caller.
QJsonObject fieldRef(const QString& field) {
    return {{QStringLiteral("fieldPath"), field}};
}

}  // namespace

Query::Query(QString collectionPath) : _collection(std::move(collectionPath)) {
    // Tests the member because the parameter has been moved from by now.
    if (!firestore_path::isCollectionPath(_collection)) {
        throw std::invalid_argument("not a collection path: " + _collection.toStdString());
    }
}

Query Query::where(QString field, Op op, FirestoreValue value) const {
    Query q = *this;
    // Filters add up and are joined with AND when rendered, while a second limit or start cursor
    // replaces the first.
    q._filters.append({std::move(field), op, std::move(value)});
    return q;
}

Query Query::orderBy(QString field, bool descending) const {
    Query q = *this;
    q._orders.append({std::move(field), descending});
    return q;
}

Query Query::limit(int count) const {
    Query q = *this;
    q._limit = count;
    return q;
}

Query Query::startAt(FirestoreArray values) const {
    Query q = *this;
    // The flag puts the cursor just before the given values, so documents equal to them are
    // included. With values 1, 2, 3, startAt 2 gives 2 and 3, and startAfter 2 gives only 3.
    q._start = Cursor{std::move(values), true, std::nullopt};
    return q;
}

Query Query::startAfter(FirestoreArray values) const {
    Query q = *this;
    q._start = Cursor{std::move(values), false, std::nullopt};
    return q;
}

Query Query::endAt(FirestoreArray values) const {
    Query q = *this;
    // At the end the flag works the other way round: false stops just after the values. With 1, 2,
    // 3, endAt 2 gives 1 and 2, and endBefore 2 gives only 1.
    q._end = Cursor{std::move(values), false, std::nullopt};
    return q;
}

Query Query::endBefore(FirestoreArray values) const {
    Query q = *this;
    q._end = Cursor{std::move(values), true, std::nullopt};
    return q;
}

Query Query::startAfterDocument(const DocumentSnapshot& last) const {
    Query q = *this;
    // Keeps the snapshot and works out its values only when rendering, so orders added after this
    // call still count.
    q._start = Cursor{{}, false, last};
    return q;
}

Query Query::allDescendants() const {
    Query q = *this;
    q._allDescendants = true;
    return q;
}

QString Query::parentPath() const {
    const qsizetype slash = _collection.lastIndexOf(QLatin1Char('/'));
    // "sync/u1/tasks" gives "sync/u1"; a top-level "tasks" gives an empty text.
    return slash < 0 ? QString() : _collection.left(slash);
}

QString Query::collectionId() const {
    return _collection.section(QLatin1Char('/'), -1);
}

QList<Query::Order> Query::effectiveOrders() const {
    QList<Order> orders = _orders;
    const bool documentCursor = (_start && _start->document) || (_end && _end->document);
    // The server orders by name last anyway; a cursor from a document must say so to be
    // exact where several documents share the ordered values.
    bool hasName = false;
    for (const Order& o : orders) hasName = hasName || o.field == kName;
    if (documentCursor && !hasName) {
        // Takes the direction of the last order, as the server's own tie-break does: a descending
        // "due" is followed by a descending name. With no orders the name ascends.
        orders.append({kName, orders.isEmpty() ? false : orders.last().descending});
    }
    return orders;
}

QJsonObject Query::cursorJson(const Cursor& cursor, const QString& root) const {
    FirestoreArray values = cursor.values;
    if (cursor.document) {
        values.clear();
        for (const Order& o : effectiveOrders()) {
            if (o.field == kName) {
                values.append(FirestoreValue::reference(cursor.document->path));
            } else {
                // Dotted paths step into maps.
                FirestoreValue v(FirestoreMap(cursor.document->data));
                // For "a.b" and data {a: {b: 5}}, v goes from the whole map to {b: 5} and then to
                // 5. A step into something that is not a map gives null, which then stays null, so
                // the list keeps one value per order.
                for (const QString& part : o.field.split(QLatin1Char('.'))) {
                    v = v.type() == FirestoreValue::Type::map ? v.toMap().value(part)
                                                              : FirestoreValue();
                }
                values.append(v);
            }
        }
    }
    QJsonArray encoded;
    for (const FirestoreValue& v : values) encoded.append(firestore_codec::encodeValue(v, root));
    return {{QStringLiteral("values"), encoded}, {QStringLiteral("before"), cursor.before}};
}

QJsonObject Query::toStructuredQuery(const QString& root) const {
    // Only the last segment goes in here; the parent path is not part of this JSON and has to
    // reach the server in the request's address.
    QJsonObject from{{QStringLiteral("collectionId"), collectionId()}};
    if (_allDescendants)
        from.insert(QStringLiteral("allDescendants"), true);
    QJsonObject q{{QStringLiteral("from"), QJsonArray{from}}};
    QJsonArray filters;
    for (const Filter& f : _filters) {
        filters.append(QJsonObject{
            {QStringLiteral("fieldFilter"),
             QJsonObject{{QStringLiteral("field"), fieldRef(f.field)},
                         {QStringLiteral("op"), opName(f.op)},
                         {QStringLiteral("value"), firestore_codec::encodeValue(f.value, root)}}}});
    }
    // A single filter stands on its own, several are wrapped in one AND, and with none "where" is
    // left out.
    if (filters.size() == 1) {
        q.insert(QStringLiteral("where"), filters.first());
    } else if (filters.size() > 1) {
        q.insert(QStringLiteral("where"),
                 QJsonObject{{QStringLiteral("compositeFilter"),
                              QJsonObject{{QStringLiteral("op"), QStringLiteral("AND")},
                                          {QStringLiteral("filters"), filters}}}});
    }
    const QList<Order> orders = effectiveOrders();
    if (!orders.isEmpty()) {
        QJsonArray list;
        for (const Order& o : orders) {
            list.append(QJsonObject{
                {QStringLiteral("field"), fieldRef(o.field)},
                {QStringLiteral("direction"),
                 o.descending ? QStringLiteral("DESCENDING") : QStringLiteral("ASCENDING")}});
        }
        q.insert(QStringLiteral("orderBy"), list);
    }
    if (_start)
        q.insert(QStringLiteral("startAt"), cursorJson(*_start, root));
    if (_end)
        q.insert(QStringLiteral("endAt"), cursorJson(*_end, root));
    // Tests whether a limit was set, not its value, so a limit of 0 is still sent.
    if (_limit)
        q.insert(QStringLiteral("limit"), *_limit);
    return q;
}

}  // namespace brevola::cloud

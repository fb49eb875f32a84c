/*
 * Converts a shared task, note or list to its cloud document and back. Writing nests the checklist
 * lines and the favourite marks as maps; reading checks the kind of each nested value before
 * taking it and reports a mismatch through wrongType. The document's id travels outside the map:
 * toMap() leaves it out and fromFirestore() receives it separately.
 */
#include "models/collaborate_model.h"

#include "models/document_fields.h"
#include "models/record_format_error.h"

namespace brevola {

// These names are what documents store and what fromFirestore() compares against, so renaming one
// stops existing documents from matching it.
QString collaborateTypeName(CollaborateType type) {
    switch (type) {
        case CollaborateType::task:
            return QStringLiteral("task");
        case CollaborateType::note:
            return QStringLiteral("note");
        case CollaborateType::list:
            return QStringLiteral("list");
    }
    // Reached only by a value outside the enumerators; the result is then an empty name.
    return {};
}

QString collaborateTypeText(CollaborateType type) {
    return QStringLiteral("CollaborateType.") + collaborateTypeName(type);
}

QVariantMap CollaborateModel::toMap() const {
    QVariantMap favorites;
    for (auto it = isFavorite.constBegin(); it != isFavorite.constEnd(); ++it) {
        favorites.insert(it.key(), it.value());
    }
    QVariantList itemMaps;
    for (const CollaborateItemModel& item : items) itemMaps.append(item.toMap());
    return {
        {QStringLiteral("type"), collaborateTypeName(type)},
        {QStringLiteral("title"), title},
        {QStringLiteral("text"), text},
        {QStringLiteral("date"), QVariant::fromValue(date)},
        {QStringLiteral("updatedAt"), QVariant::fromValue(updatedAt)},
        {QStringLiteral("receivers"), receivers},
        {QStringLiteral("sender"), sender},
        {QStringLiteral("senderUid"), senderUid},
        {QStringLiteral("isDone"), isDone},
        {QStringLiteral("receiverCanEdit"), receiverCanEdit},
        {QStringLiteral("isFavorite"), favorites},
        {QStringLiteral("items"), itemMaps},
    };
}

CollaborateModel CollaborateModel::fromFirestore(const QString& documentId,
                                                 const QVariantMap& data) {
    CollaborateModel m;
    m.id = documentId;
    // A type field of another kind names no member and so reads as a task, like an unknown name.
    const QVariant typeField = data.value(QStringLiteral("type"));
    // A missing type is read as "task"; one that is not text becomes an empty name, which matches
    // none of the types below and leaves m.type as constructed.
    const QString typeName =
        fields::isAbsent(data, QStringLiteral("type"))
            ? QStringLiteral("task")
            : (typeField.typeId() == QMetaType::QString ? typeField.toString() : QString());
    // Compares with the names used for writing, so both directions agree. A new type has to be
    // added to this list as well, or its documents will not be recognised.
    for (CollaborateType t :
         {CollaborateType::task, CollaborateType::note, CollaborateType::list}) {
        if (collaborateTypeName(t) == typeName) {
            m.type = t;
            break;
        }
    }
    m.title = fields::textOr(data, QStringLiteral("title"), QString());
    m.text = fields::textOr(data, QStringLiteral("text"), QString());
    m.sender = fields::textOr(data, QStringLiteral("sender"), QString());
    m.senderUid = fields::textOr(data, QStringLiteral("senderUid"), QString());
    // The fallback is the moment of reading, so a document without dates gets new ones on each
    // read.
    m.date = fields::timestampOr(data, QStringLiteral("date"), DateTime::now());
    m.updatedAt = fields::timestampOr(data, QStringLiteral("updatedAt"), DateTime::now());

    // An absent field counts as an empty list, while a present value must really be a list: a
    // single text is reported, not wrapped.
    const auto list = [&data](const QString& key) -> QVariantList {
        if (fields::isAbsent(data, key))
            return {};
        const QVariant v = data.value(key);
        if (v.typeId() != QMetaType::QVariantList && v.typeId() != QMetaType::QStringList) {
            fields::wrongType(key, "a list");
        }
        return v.toList();
    };
    for (const QVariant& r : list(QStringLiteral("receivers"))) {
        if (r.typeId() != QMetaType::QString)
            fields::wrongType(QStringLiteral("receivers"), "a list of texts");
        m.receivers.append(r.toString());
    }
    m.isDone = fields::truthOr(data, QStringLiteral("isDone"), false);
    m.receiverCanEdit = fields::truthOr(data, QStringLiteral("receiverCanEdit"), false);
    const QString favKey = QStringLiteral("isFavorite");
    if (!fields::isAbsent(data, favKey)) {
        const QVariant v = data.value(favKey);
        if (v.typeId() != QMetaType::QVariantMap)
            fields::wrongType(favKey, "a map");
        const QVariantMap favorites = v.toMap();
        for (auto it = favorites.constBegin(); it != favorites.constEnd(); ++it) {
            // Only a real truth value passes; a number 1 or the text "true" is reported instead of
            // converted.
            if (it.value().typeId() != QMetaType::Bool)
                fields::wrongType(favKey, "a map of truth values");
            m.isFavorite.insert(it.key(), it.value().toBool());
        }
    }
    // Lines are appended in the order of the document's list; their own order field is not used
    // for sorting here.
    for (const QVariant& item : list(QStringLiteral("items"))) {
        if (item.typeId() != QMetaType::QVariantMap)
            fields::wrongType(QStringLiteral("items"), "a list of maps");
        m.items.append(CollaborateItemModel::fromMap(item.toMap()));
    }
    return m;
}

}  // namespace brevola

/*
 * Builds a checklist item from a decoded document map and makes copies with chosen fields
 * replaced.
 */
#include "models/list_item_model.h"

#include "models/document_fields.h"

namespace brevola {

ListItemModel ListItemModel::copyWith() const {
    return copyWith(Changes{});
}

ListItemModel ListItemModel::copyWith(const Changes& c) const {
    ListItemModel i = *this;
    if (c.id)
        i.id = *c.id;
    if (c.listID)
        i.listID = *c.listID;
    if (c.text)
        i.text = *c.text;
    if (c.isdone)
        i.isdone = *c.isdone;
    if (c.order)
        i.order = *c.order;
    return i;
}

// "text" and "isdone" are required, and "isdone" must be a real truth value, not text as in
// ListModel. Neither id nor listID is read, so linking the item to its parent list is left to the
// caller.
ListItemModel ListItemModel::fromFirestore(const QVariantMap& map) {
    ListItemModel i;
    if (auto key = fields::optionalText(map, QStringLiteral("id")))
        i.firestoreID = *key;
    i.text = fields::text(map, QStringLiteral("text"));
    i.time = fields::timestampOr(map, QStringLiteral("time"), DateTime::now());
    i.isdone = fields::truth(map, QStringLiteral("isdone"));
    i.order = fields::integerOr(map, QStringLiteral("order"), 0);
    return i;
}

}  // namespace brevola

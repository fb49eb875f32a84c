/*
 * Builds categories from a document map or as changed copies of an existing one.
 */
#include "models/categories_model.h"

#include "models/document_fields.h"

namespace brevola {

CategoriesModel CategoriesModel::copyWith() const {
    return copyWith(Changes{});
}

// A change counts when it is set, not when it is non-empty: an empty name replaces the old one.
CategoriesModel CategoriesModel::copyWith(const Changes& c) const {
    CategoriesModel m = *this;
    if (c.name)
        m.name = *c.name;
    if (c.iconKey)
        m.iconKey = *c.iconKey;
    if (c.order)
        m.order = *c.order;
    return m;
}

CategoriesModel CategoriesModel::fromFirestore(const QVariantMap& map) {
    CategoriesModel m;
    // Without an id in the map, the key generated at construction stays, so each such read gives a
    // different one.
    if (auto key = fields::optionalText(map, QStringLiteral("id")))
        m.categoryID = *key;
    m.name = fields::text(map, QStringLiteral("name"));
    m.order = fields::integerOr(map, QStringLiteral("order"), 0);
    m.date = fields::isoDateOr(map, QStringLiteral("date"), DateTime::now());
    m.iconKey = fields::textOr(map, QStringLiteral("iconKey"), defaultActivityIconKey());
    return m;
}

}  // namespace brevola

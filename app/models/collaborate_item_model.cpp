/*
 * Converts one checklist line to its document map and back; reading passes empty text, not done
 * and order 0 as the fallbacks, and narrows the order to int.
 */
#include "models/collaborate_item_model.h"

#include "models/document_fields.h"

namespace brevola {

QVariantMap CollaborateItemModel::toMap() const {
    return {{QStringLiteral("text"), text},
            {QStringLiteral("isDone"), isDone},
            {QStringLiteral("order"), order}};
}

CollaborateItemModel CollaborateItemModel::fromMap(const QVariantMap& map) {
    CollaborateItemModel item;
    item.text = fields::textOr(map, QStringLiteral("text"), QString());
    item.isDone = fields::truthOr(map, QStringLiteral("isDone"), false);
    item.order = int(fields::integerOr(map, QStringLiteral("order"), 0));
    return item;
}

}  // namespace brevola

/*
 * Describes a category as a plain value whose copies go through a set of optional changes.
 */
#pragma once

#include "base/date_time.h"
#include "base/uuid.h"
#include "models/activity_icons.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace brevola {

// A category (table "categories"); its key is categoryID, order → categoriesOrdering.
struct CategoriesModel {
    std::optional<qint64> id{};
    // Generated anew for each default-made category, so two of them do not compare equal; a copy
    // keeps the key of its source.
    QString categoryID = Uuid::v1();
    QString name{};
    qint64 order = 0;
    DateTime date{};
    QString iconKey = defaultActivityIconKey();  // a key of activityIcons

    // An unset field means "leave as it is".
    struct Changes {
        std::optional<QString> name{};
        std::optional<QString> iconKey{};
        std::optional<qint64> order{};
    };
    CategoriesModel copyWith(const Changes& changes) const;
    CategoriesModel copyWith() const;

    static CategoriesModel fromFirestore(const QVariantMap& map);

    friend bool operator==(const CategoriesModel&, const CategoriesModel&) = default;
};

}  // namespace brevola

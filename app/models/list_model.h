/*
 * Declares a checklist as a plain value, with a separate set of optional changes that copyWith
 * applies to a copy.
 */
#pragma once

#include "base/date_time.h"
#include "base/uuid.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace brevola {

// A checklist (table "lists"); order → listsOrder.
struct ListModel {
    std::optional<qint64> id{};
    // Generated anew for each default-constructed list; copies, including those from copyWith,
    // keep the identifier of their source.
    QString firestoreID = Uuid::v1();
    QString title{};
    DateTime date{};
    QString isdone = QStringLiteral("false");  // "true" / "false"
    qint64 favorite = 0;
    QString category{};
    qint64 order = 0;
    qint64 categoryOrder = 0;
    qint64 favoriteOrder = 0;
    std::optional<QString> insights{};

    // An engaged empty `insights` clears them.
    struct Changes {
        std::optional<qint64> id{};
        std::optional<QString> title{};
        std::optional<qint64> favorite{};
        std::optional<QString> category{};
        std::optional<qint64> order{};
        std::optional<qint64> categoryOrder{};
        std::optional<qint64> favoriteOrder{};
        std::optional<std::optional<QString>> insights{};
    };
    ListModel copyWith(const Changes& changes) const;
    ListModel copyWith() const;

    static ListModel fromFirestore(const QVariantMap& map);

    // Compares every member, identifiers included, so two lists with the same title and date but
    // different firestoreID values are unequal.
    friend bool operator==(const ListModel&, const ListModel&) = default;
};

}  // namespace brevola

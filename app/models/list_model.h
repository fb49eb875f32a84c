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
    QString firestoreID = Uuid::v1();
    QString title{};
    DateTime date{};
    QString isdone = QStringLiteral("false");  // "true" / "false"
    int favorite = 0;
    QString category{};
    int order = 0;
    int categoryOrder = 0;
    int favoriteOrder = 0;
    std::optional<QString> insights{};

    // An engaged empty `insights` clears them.
    struct Changes {
        std::optional<qint64> id{};
        std::optional<QString> title{};
        std::optional<int> favorite{};
        std::optional<QString> category{};
        std::optional<int> order{};
        std::optional<int> categoryOrder{};
        std::optional<int> favoriteOrder{};
        std::optional<std::optional<QString>> insights{};
    };
    ListModel copyWith(const Changes& changes) const;
    ListModel copyWith() const;

    static ListModel fromFirestore(const QVariantMap& map);

    friend bool operator==(const ListModel&, const ListModel&) = default;
};

}  // namespace brevola

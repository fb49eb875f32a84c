#pragma once

#include "base/date_time.h"
#include "base/uuid.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace brevola {

// An item of a checklist (table "listItems"); listID is the parent list's row id,
// order → listsItemsOrder.
struct ListItemModel {
    std::optional<qint64> id{};
    std::optional<qint64> listID{};
    QString firestoreID = Uuid::v1();
    QString text{};
    DateTime time{};
    bool isdone = false;
    qint64 order = 0;

    struct Changes {
        std::optional<qint64> id{};
        std::optional<qint64> listID{};
        std::optional<QString> text{};
        std::optional<bool> isdone{};
        std::optional<qint64> order{};
    };
    ListItemModel copyWith(const Changes& changes) const;
    ListItemModel copyWith() const;

    // "time" must be a timestamp (the current time when absent).
    static ListItemModel fromFirestore(const QVariantMap& map);

    friend bool operator==(const ListItemModel&, const ListItemModel&) = default;
};

}  // namespace brevola

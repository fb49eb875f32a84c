#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace brevola {

// The defaults applied to new items of one category (one entry of "category_defaults_v1").
struct CategoryDefaultsModel {
    QString categoryId{};
    std::optional<int> defaultReminderMinutes{};  // minutes before the due time; 0 = at it
    std::optional<int> defaultPriority{};         // set: mark as favourite
    std::optional<bool> notificationsOn{};
    std::optional<QString> defaultRepeatPattern{};

    // No default at all: such a model is removed rather than stored.
    bool isEmpty() const {
        return !defaultReminderMinutes && !defaultPriority && !notificationsOn &&
               !defaultRepeatPattern;
    }

    // All five keys, nulls included.
    QVariantMap toMap() const;
    // Fails with RecordFormatError on a value of the wrong kind.
    static CategoryDefaultsModel fromMap(const QVariantMap& map);

    friend bool operator==(const CategoryDefaultsModel&, const CategoryDefaultsModel&) = default;
};

}  // namespace brevola

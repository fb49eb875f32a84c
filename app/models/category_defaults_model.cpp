/*
 * Converts a category's defaults to a map and back, keeping "not set" apart from real values such
 * as 0 or false.
 */
#include "models/category_defaults_model.h"

#include "models/document_fields.h"

namespace brevola {

namespace {
// Tests whether a value is present, not whether it is true: a reminder of 0 minutes is written as
// 0 and a false switch as false, while only an unset one becomes a null entry.
template <class T>
QVariant orNull(const std::optional<T>& v) {
    return v ? QVariant(*v) : QVariant();
}
}  // namespace

QVariantMap CategoryDefaultsModel::toMap() const {
    return {{QStringLiteral("categoryId"), categoryId},
            {QStringLiteral("defaultReminderMinutes"), orNull(defaultReminderMinutes)},
            {QStringLiteral("defaultPriority"), orNull(defaultPriority)},
            {QStringLiteral("notificationsOn"), orNull(notificationsOn)},
            {QStringLiteral("defaultRepeatPattern"), orNull(defaultRepeatPattern)}};
}

CategoryDefaultsModel CategoryDefaultsModel::fromMap(const QVariantMap& map) {
    CategoryDefaultsModel m;
    m.categoryId = fields::textOr(map, QStringLiteral("categoryId"), QString());
    // The field is assigned only when a number was read, so otherwise it stays unset instead of
    // turning into 0.
    if (auto v = fields::wholeNumber(map, QStringLiteral("defaultReminderMinutes"))) {
        m.defaultReminderMinutes = int(*v);
    }
    if (auto v = fields::wholeNumber(map, QStringLiteral("defaultPriority"))) {
        m.defaultPriority = int(*v);
    }
    m.notificationsOn = fields::optionalTruth(map, QStringLiteral("notificationsOn"));
    m.defaultRepeatPattern = fields::optionalText(map, QStringLiteral("defaultRepeatPattern"));
    return m;
}

}  // namespace brevola

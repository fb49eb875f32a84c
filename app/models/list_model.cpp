/*
 * Builds a checklist from a decoded document map, accepting several forms of its date, and makes
 * copies with chosen fields replaced.
 */
#include "models/list_model.h"

#include "helpers/day_month_year.h"
#include "models/document_fields.h"

namespace brevola {

ListModel ListModel::copyWith() const {
    return copyWith(Changes{});
}

ListModel ListModel::copyWith(const Changes& c) const {
    ListModel l = *this;
    if (c.id)
        l.id = *c.id;
    if (c.title)
        l.title = *c.title;
    if (c.favorite)
        l.favorite = *c.favorite;
    if (c.category)
        l.category = *c.category;
    if (c.order)
        l.order = *c.order;
    if (c.categoryOrder)
        l.categoryOrder = *c.categoryOrder;
    if (c.favoriteOrder)
        l.favoriteOrder = *c.favoriteOrder;
    // The outer optional says whether to change the insights; the inner one is the new value and
    // may be empty.
    if (c.insights)
        l.insights = *c.insights;
    return l;
}

ListModel ListModel::fromFirestore(const QVariantMap& map) {
    ListModel l;
    if (auto key = fields::optionalText(map, QStringLiteral("id")))
        l.firestoreID = *key;
    l.title = fields::text(map, QStringLiteral("title"));
    const QString dateKey = QStringLiteral("date");
    // The current time is set first and stays if the date is absent or cannot be read.
    l.date = DateTime::now();
    if (!fields::isAbsent(map, dateKey)) {
        const QVariant v = map.value(dateKey);
        if (fields::isTimestamp(v)) {
            l.date = v.value<DateTime>().toLocal();
        } else {
            const QString form = fields::textForm(v);
            // The length picks the parser: up to 12 characters go to parseDayMonthYear, longer
            // text such as 2024-03-05T10:00:00 (19 characters) to DateTime::tryParse. Neither
            // result is retried with the other parser.
            const auto parsed =
                form.size() <= 12 ? parseDayMonthYear(form) : DateTime::tryParse(form);
            if (parsed)
                l.date = *parsed;
        }
    }
    // Required, and stored as text: a document holding a truth value here fails with
    // RecordFormatError.
    l.isdone = fields::text(map, QStringLiteral("isdone"));
    l.favorite = fields::integerOr(map, QStringLiteral("favorite"), 0);
    l.order = fields::integerOr(map, QStringLiteral("order"), 0);
    l.categoryOrder = fields::integerOr(map, QStringLiteral("categoryOrder"), 0);
    l.favoriteOrder = fields::integerOr(map, QStringLiteral("favoriteOrder"), 0);
    l.category = fields::textOr(map, QStringLiteral("category"), QString());
    l.insights = fields::optionalText(map, QStringLiteral("insights"));
    return l;
}

}  // namespace brevola

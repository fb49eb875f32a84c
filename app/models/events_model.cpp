/*
 * Builds an event from a decoded document map and makes copies with chosen fields replaced.
 */
#include "models/events_model.h"

#include "models/document_fields.h"
#include "models/record_format_error.h"

namespace brevola {

EventsModel EventsModel::copyWith() const {
    return copyWith(Changes{});
}

EventsModel EventsModel::copyWith(const Changes& c) const {
    EventsModel e = *this;
    if (c.startDate)
        e.startDate = *c.startDate;
    if (c.endDate)
        e.endDate = *c.endDate;
    // Only the outer optional is tested; the inner one is assigned as it is, empty or not.
    if (c.calendarEventId)
        e.calendarEventId = *c.calendarEventId;
    return e;
}

EventsModel EventsModel::fromFirestore(const QVariantMap& map) {
    EventsModel e;
    // Without an "id" the event keeps the identifier generated by the member's default
    // initializer. The row id stays unset.
    if (auto key = fields::optionalText(map, QStringLiteral("id")))
        e.firestoreID = *key;
    e.title = fields::text(map, QStringLiteral("title"));
    e.startDate = fields::isoDateOr(map, QStringLiteral("startDate"), DateTime::now());
    e.endDate = fields::isoDateOr(map, QStringLiteral("endDate"), DateTime::now());
    // An absent type reads as index 0, birthday, not as the struct's own default. The index is
    // checked before it becomes a kind.
    const qint64 index = fields::integerOr(map, QStringLiteral("eventType"), 0);
    const auto type = eventTypeFromIndex(index);
    if (!type) {
        throw RecordFormatError(QStringLiteral("eventType out of range: ") +
                                QString::number(index));
    }
    e.eventType = *type;
    e.startTime = fields::optionalText(map, QStringLiteral("startTime"));
    e.endTime = fields::optionalText(map, QStringLiteral("endTime"));
    return e;
}

}  // namespace brevola

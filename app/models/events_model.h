#pragma once

#include "base/date_time.h"
#include "base/uuid.h"
#include "models/event_type.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace brevola {

// An event (table "events"). startTime/endTime are the time texts the editor stores, none
// for an all-day event.
struct EventsModel {
    std::optional<qint64> id{};
    QString firestoreID = Uuid::v1();
    QString title{};
    DateTime startDate{};
    DateTime endDate{};
    std::optional<QString> startTime{};
    std::optional<QString> endTime{};
    EventType eventType = EventType::event;
    std::optional<QString> calendarEventId{};

    // An engaged empty calendarEventId clears it.
    struct Changes {
        std::optional<DateTime> startDate{};
        std::optional<DateTime> endDate{};
        std::optional<std::optional<QString>> calendarEventId{};
    };
    EventsModel copyWith(const Changes& changes) const;
    EventsModel copyWith() const;

    // An "eventType" outside 0 to 3 fails with RecordFormatError.
    static EventsModel fromFirestore(const QVariantMap& map);

    friend bool operator==(const EventsModel&, const EventsModel&) = default;
};

}  // namespace brevola

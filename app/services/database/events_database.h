#pragma once

#include "models/events_model.h"
#include "platform/database/sql_row.h"
#include "platform/database/sql_types.h"

#include <qcoro/qcorotask.h>
#include <QList>

namespace brevola {

// The only reader and writer of the table "events"; its writes ask for a home-view refresh.
class EventsDatabase {
public:
    // A row whose eventType lies outside 0 to 3 is left out (and printed).
    static QCoro::Task<QList<EventsModel>> getEvents();
    static QCoro::Task<qint64> createEvent(EventsModel event);
    static QCoro::Task<int> updateEvent(EventsModel event);
    static QCoro::Task<void> remove(qint64 id);

    static SqlValues toValues(const EventsModel& event);
};

}  // namespace brevola

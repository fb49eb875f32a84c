/*
 * Stores calendar events in their table and reads them back, using the shared open database. Each
 * operation awaits database() first. Every write requests a widget refresh once the statement has
 * finished, so a write that throws requests none. Reading turns rows into models through
 * readRecord, which rejects a row whose event type is unknown.
 */
#include "services/database/events_database.h"

#include "models/record_format_error.h"
#include "services/database/database.h"
#include "services/database/row_reading.h"
#include "services/database/widget_refresh_hook.h"

#include <qcoro/qcorofuture.h>

namespace brevola {

namespace {
const QString kTable = QStringLiteral("events");
QVariant orNull(const std::optional<QString>& v) {
    return v ? QVariant(*v) : QVariant();
}
// Treats an empty text like a missing one. Only the two times pass through it, so an empty
// calendarEventId stays an empty text.
std::optional<QString> nonEmpty(std::optional<QString> v) {
    if (v && v->isEmpty())
        return std::nullopt;
    return v;
}
}  // namespace

// The row id is left out, so an insert gets a new one and an update leaves it alone. The event
// type is stored as its number, so renumbering the enum would change the meaning of rows already
// saved.
SqlValues EventsDatabase::toValues(const EventsModel& e) {
    return {{QStringLiteral("firestoreID"), e.firestoreID},
            {QStringLiteral("title"), e.title},
            {QStringLiteral("startDate"), e.startDate.toIso8601String()},
            {QStringLiteral("endDate"), e.endDate.toIso8601String()},
            {QStringLiteral("startTime"), orNull(e.startTime)},
            {QStringLiteral("endTime"), orNull(e.endTime)},
            {QStringLiteral("eventType"), int(e.eventType)},
            {QStringLiteral("calendarEventId"), orNull(e.calendarEventId)}};
}

namespace {
template <class Row>
EventsModel readRecord(const Row& row) {
    EventsModel e;
    e.id = rows::optionalInteger(row, QStringLiteral("id"));
    // Without a stored key the event keeps whatever firestoreID a newly constructed EventsModel
    // has.
    if (auto key = rows::optionalText(row, QStringLiteral("firestoreID")))
        e.firestoreID = *key;
    e.title = rows::textOr(row, QStringLiteral("title"));
    e.startDate = rows::dateOrNow(row, QStringLiteral("startDate"));
    e.endDate = rows::dateOrNow(row, QStringLiteral("endDate"));
    const qint64 index = rows::integerOr(row, QStringLiteral("eventType"));
    const auto type = eventTypeFromIndex(index);
    // The exception leaves before the event is returned, so no caller gets one with a made-up
    // type.
    if (!type) {
        throw RecordFormatError(QStringLiteral("eventType out of range: ") +
                                QString::number(index));
    }
    e.eventType = *type;
    e.startTime = nonEmpty(rows::optionalText(row, QStringLiteral("startTime")));
    e.endTime = nonEmpty(rows::optionalText(row, QStringLiteral("endTime")));
    e.calendarEventId = rows::optionalText(row, QStringLiteral("calendarEventId"));
    return e;
}
EventsModel readRecordView(const SqlRowView& row) {
    return readRecord(row);
}
}  // namespace

QCoro::Task<QList<EventsModel>> EventsDatabase::getEvents() {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    // No order is requested, so callers that need one have to sort the list themselves.
    const QString sql = SqlExecutor::queryStatement(kTable, SqlQuery());
    auto reading = db.rawQueryMapped<EventsModel>(sql, SqlArgs(), &readRecordView,
                                                  rows::skippedRowPrinter(kTable));
    co_return co_await reading;
}

QCoro::Task<qint64> EventsDatabase::createEvent(EventsModel event) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(event);
    auto inserting = db.insert(kTable, values, ConflictAlgorithm::replace);
    const qint64 id = co_await inserting;
    // The refresh waits for the insert, since one requested earlier could still read the old rows.
    requestWidgetRefresh();
    co_return id;
}

QCoro::Task<int> EventsDatabase::updateEvent(EventsModel event) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlValues values = toValues(event);
    // An event without an id yields a null argument, which equals no row: the result is 0, and the
    // refresh is still requested.
    const SqlArgs where{event.id ? QVariant(*event.id) : QVariant()};
    auto updating = db.update(kTable, values, QStringLiteral("id = ?"), where);
    const int changed = co_await updating;
    requestWidgetRefresh();
    co_return changed;
}

QCoro::Task<void> EventsDatabase::remove(qint64 id) {
    auto opening = database();
    const SqlDatabase db = co_await opening;
    const SqlArgs where{id};
    auto removing = db.remove(kTable, QStringLiteral("id = ?"), where);
    co_await removing;
    // Requested even when no row had this id, because the number of removed rows is not looked at.
    requestWidgetRefresh();
}

}  // namespace brevola

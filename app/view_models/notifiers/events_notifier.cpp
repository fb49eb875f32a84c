/*
 * Stores calendar events, mirrors them in the list state and exports them to the device calendar.
 * Adding and updating finish their database write first and then start _syncEventToCalendar()
 * without waiting, so the caller is not held up by the calendar. The export comes back to the
 * database only when the calendar gives an id the event does not carry yet.
 */
#include "view_models/notifiers/events_notifier.h"

#include "services/database/events_database.h"

namespace brevola {

EventsNotifier::EventsNotifier(std::shared_ptr<NotifierContext> context, QObject* parent)
    : RecordListNotifier<EventsModel>(std::move(context), parent) {}

QCoro::Task<void> EventsNotifier::loadEvents() {
    return load();
}

QCoro::Task<void> EventsNotifier::loadOnce() {
    QPointer<EventsNotifier> self = this;
    // Marks the list before the read begins; applyLoaded() receives it together with the rows.
    const quint64 mark = editMark();
    auto reading = EventsDatabase::getEvents();
    QList<EventsModel> rows = co_await std::move(reading);
    if (self)
        applyLoaded(std::move(rows), mark);
}

QCoro::Task<qint64> EventsNotifier::addEvent(EventsModel event) {
    QPointer<EventsNotifier> self = this;
    auto inserting = EventsDatabase::createEvent(event);
    const qint64 id = co_await std::move(inserting);
    // Needed before the append and the export, since the export may write the same row again.
    event.id = id;
    if (self) {
        append(event);
        async::fireAndForget(_syncEventToCalendar(event));
    }
    co_return id;
}

QCoro::Task<void> EventsNotifier::updateEvent(EventsModel event) {
    QPointer<EventsNotifier> self = this;
    auto write = [event] {
        return ignoreResult(EventsDatabase::updateEvent(event));
    };
    auto updating = replaceThenWrite(event, write);
    co_await std::move(updating);
    // Reached only when the write above did not throw, so a failure passed on by it starts no
    // export.
    if (self)
        async::fireAndForget(_syncEventToCalendar(event));
}

QCoro::Task<void> EventsNotifier::_syncEventToCalendar(EventsModel event) {
    QPointer<EventsNotifier> self = this;
    std::shared_ptr<NotifierContext> ctx = context();
    auto asking = ctx->services->upsertEvent(event);
    const std::optional<QString> eventId = co_await std::move(asking);
    // An event that carries "A1" and gets "A1" back needs no write; "B2" in its place is stored.
    // The write below goes straight to the database, because updateEvent() of this class would
    // start another export.
    if (!eventId || eventId == event.calendarEventId)
        co_return;
    // Written first, then shown (the event may have left the state meanwhile).
    const EventsModel updated = event.copyWith({.calendarEventId = eventId});
    auto writing = EventsDatabase::updateEvent(updated);
    co_await std::move(writing);
    if (self)
        replaceInState(updated);
}

QCoro::Task<void> EventsNotifier::deleteEvent(EventsModel event) {
    // Fetched before the wait, because afterwards the notifier may be gone; the calendar call uses
    // only this local and the event. It comes last, so the calendar entry stays until the deletion
    // has completed.
    std::shared_ptr<NotifierContext> ctx = context();
    auto deleting = removeThenDelete(event, [event] { return EventsDatabase::remove(*event.id); });
    co_await std::move(deleting);
    async::fireAndForget(ctx->services->deleteCalendarEvent(event.calendarEventId));
}

}  // namespace brevola

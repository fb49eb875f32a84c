#pragma once
// The app-wide list of calendar events and every write the screens make to them, with the
// device-calendar export. Deletions are final at once (no undo window).

#include "models/events_model.h"
#include "view_models/notifiers/record_list_notifier.h"

namespace brevola {

class EventsNotifier : public RecordListNotifier<EventsModel> {
    Q_OBJECT
public:
    explicit EventsNotifier(std::shared_ptr<NotifierContext> context, QObject* parent = nullptr);

    QCoro::Task<void> loadEvents();
    // Stores and appends the event, starts its calendar export; gives the new row id.
    QCoro::Task<qint64> addEvent(EventsModel event);
    // Replaces and writes it when it is in the state; the export starts either way.
    QCoro::Task<void> updateEvent(EventsModel event);
    QCoro::Task<void> deleteEvent(EventsModel event);

private:
    QCoro::Task<void> loadOnce() override;
    QCoro::Task<void> _syncEventToCalendar(EventsModel event);
};

}  // namespace brevola

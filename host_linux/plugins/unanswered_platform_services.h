#pragma once
// The device calendar and the in-app review request: nothing on this platform answers them,
// so their calls fail and the app takes its failure paths (the record keeps its calendar
// event id, no review is asked for).

#include "brevola/engine/plugin_registrar.h"
#include "platform/services/device_calendar.h"
#include "platform/services/in_app_review.h"

namespace brevola::host {

class UnansweredDeviceCalendar : public DeviceCalendar {
public:
    QCoro::Task<CalendarResult<bool>> hasPermissions() override;
    QCoro::Task<CalendarResult<QString>> createOrUpdateEvent(CalendarEvent event) override;
    QCoro::Task<CalendarResult<bool>> deleteEvent(QString calendarId, QString eventId) override;
};

class UnansweredInAppReview : public InAppReview {
public:
    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<void> requestReview() override;
};

// Installs both for the app.
void registerUnansweredPlatformServices(engine::PluginRegistrar* registrar);

}  // namespace brevola::host

/*
 * Makes calendar and review calls fail in the form their callers can handle. Calendar calls
 * complete normally with a result whose error list names the method, while review calls throw. One
 * registration function provides both objects to the registrar's services.
 */
#include "unanswered_platform_services.h"

#include <memory>
#include <stdexcept>

namespace brevola::host {
namespace {

template <typename T>
CalendarResult<T> unanswered(const char* method) {
    CalendarResult<T> result;
    result.errors.append(QStringLiteral("No device calendar answers %1 on this platform")
                             .arg(QLatin1String(method)));
    return result;
}

}  // namespace

QCoro::Task<CalendarResult<bool>> UnansweredDeviceCalendar::hasPermissions() {
    co_return unanswered<bool>("hasPermissions");
}

QCoro::Task<CalendarResult<QString>> UnansweredDeviceCalendar::createOrUpdateEvent(CalendarEvent) {
    co_return unanswered<QString>("createOrUpdateEvent");
}

QCoro::Task<CalendarResult<bool>> UnansweredDeviceCalendar::deleteEvent(QString, QString) {
    co_return unanswered<bool>("deleteEvent");
}

QCoro::Task<bool> UnansweredInAppReview::isAvailable() {
    // The co_return below is never reached, but it makes this function a coroutine: the exception
    // is stored in the task and surfaces when the caller awaits it, not at the call itself.
    throw std::runtime_error("no in-app review service answers isAvailable on this platform");
    co_return false;
}

QCoro::Task<void> UnansweredInAppReview::requestReview() {
    throw std::runtime_error("no in-app review service answers requestReview on this platform");
    co_return;
}

void registerUnansweredPlatformServices(engine::PluginRegistrar* registrar) {
    registrar->services().provide<DeviceCalendar>(std::make_shared<UnansweredDeviceCalendar>());
    registrar->services().provide<InAppReview>(std::make_shared<UnansweredInAppReview>());
}

}  // namespace brevola::host

#include "platform_services.h"

#include "brevola/engine/service_registry.h"
#include "platform/services/device_calendar.h"
#include "platform/services/file_picker.h"
#include "platform/services/image_picker.h"
#include "platform/services/in_app_review.h"
#include "platform/services/notifications.h"
#include "platform/services/share_sheet.h"

namespace brevola {

PlatformServices PlatformServices::fromRegistry(const engine::ServiceRegistry& registry) {
    PlatformServices services;
    services.filePicker = registry.find<FilePicker>();
    services.imagePicker = registry.find<ImagePicker>();
    services.shareSheet = registry.find<ShareSheet>();
    // Notifications, reminders, device calendar and review request.
    services.notifications = registry.find<LocalNotifications>();
    services.deviceCalendar = registry.find<DeviceCalendar>();
    services.inAppReview = registry.find<InAppReview>();
    return services;
}

}  // namespace brevola

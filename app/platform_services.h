#pragma once
// The platform services the app uses, as the host's plug-ins installed them in the engine's
// service registry (fakes in tests). A member may be null when no plug-in provides it; callers
// then take the failure path of that service.

#include <memory>

namespace brevola {

namespace engine {
class ServiceRegistry;
}
// Platform services: pickers, share sheet.
class FilePicker;
class ImagePicker;
class ShareSheet;

// Notifications, reminders, device calendar and review request.
class LocalNotifications;
class DeviceCalendar;
class InAppReview;

struct PlatformServices {
    // Each area adds its interfaces here (forward-declared above the struct).

    // Platform services: pickers, share sheet.
    std::shared_ptr<FilePicker> filePicker;
    std::shared_ptr<ImagePicker> imagePicker;
    std::shared_ptr<ShareSheet> shareSheet;
    // Notifications, reminders, device calendar and review request.
    std::shared_ptr<LocalNotifications> notifications;
    std::shared_ptr<DeviceCalendar> deviceCalendar;
    std::shared_ptr<InAppReview> inAppReview;

    // What the host installed, by interface.
    static PlatformServices fromRegistry(const engine::ServiceRegistry& registry);
};

}  // namespace brevola

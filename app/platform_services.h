#pragma once
// The platform services the app uses, as the host's plug-ins installed them in the engine's
// service registry (fakes in tests). A member may be null when no plug-in provides it; callers
// then take the failure path of that service.

#include <memory>

namespace brevola {

namespace engine {
class ServiceRegistry;
}
// Notifications, reminders, device calendar and review request.
class LocalNotifications;
class DeviceCalendar;
class InAppReview;

// Platform services: speech, permissions, pickers, share sheet, links, lock, version, restart,
// gallery.
class DeviceAuthentication;
class FilePicker;
class GallerySaver;
class ImagePicker;
class PackageInfoService;
class PermissionService;
class RestartService;
class ShareSheet;
class SpeechRecognizer;
class UrlLauncher;

struct PlatformServices {
    // Each area adds its interfaces here (forward-declared above the struct).

    // Platform services: speech, permissions, pickers, share sheet, links, lock, version,
    // restart, gallery.
    std::shared_ptr<SpeechRecognizer> speech;
    std::shared_ptr<PermissionService> permissions;
    std::shared_ptr<FilePicker> filePicker;
    std::shared_ptr<ImagePicker> imagePicker;
    std::shared_ptr<ShareSheet> shareSheet;
    std::shared_ptr<UrlLauncher> urlLauncher;
    std::shared_ptr<DeviceAuthentication> deviceAuthentication;
    std::shared_ptr<PackageInfoService> packageInfo;
    std::shared_ptr<RestartService> restart;
    std::shared_ptr<GallerySaver> gallery;
    // Notifications, reminders, device calendar and review request.
    std::shared_ptr<LocalNotifications> notifications;
    std::shared_ptr<DeviceCalendar> deviceCalendar;
    std::shared_ptr<InAppReview> inAppReview;

    // What the host installed, by interface.
    static PlatformServices fromRegistry(const engine::ServiceRegistry& registry);
};

}  // namespace brevola

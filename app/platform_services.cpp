/*
 * Gathers the platform services from the engine's registry into one struct of shared pointers,
 * looked up by interface type. The result is a snapshot: the registry is read once, here, so a
 * service installed afterwards does not show up in a PlatformServices already made.
 */
#include "platform_services.h"

#include "brevola/engine/service_registry.h"
#include "platform/services/device_calendar.h"
#include "platform/services/in_app_review.h"
#include "platform/services/notifications.h"

// Platform services: speech, permissions, pickers, share sheet, links, lock, version, restart,
// gallery.
#include "platform/services/device_authentication.h"
#include "platform/services/file_picker.h"
#include "platform/services/gallery_saver.h"
#include "platform/services/image_picker.h"
#include "platform/services/package_info.h"
#include "platform/services/permission_service.h"
#include "platform/services/restart_service.h"
#include "platform/services/share_sheet.h"
#include "platform/services/speech_recognizer.h"
#include "platform/services/url_launcher.h"

namespace brevola {

PlatformServices PlatformServices::fromRegistry(const engine::ServiceRegistry& registry) {
    // Every member starts as null, and one without a lookup below stays null with no compile
    // error. A new interface therefore needs its member in the struct, its header above and its
    // find line here.
    PlatformServices services;
    // Platform services: speech, permissions, pickers, share sheet, links, lock, version,
    // restart, gallery.
    services.speech = registry.find<SpeechRecognizer>();
    services.permissions = registry.find<PermissionService>();
    services.filePicker = registry.find<FilePicker>();
    services.imagePicker = registry.find<ImagePicker>();
    services.shareSheet = registry.find<ShareSheet>();
    services.urlLauncher = registry.find<UrlLauncher>();
    services.deviceAuthentication = registry.find<DeviceAuthentication>();
    services.packageInfo = registry.find<PackageInfoService>();
    services.restart = registry.find<RestartService>();
    services.gallery = registry.find<GallerySaver>();
    // Notifications, reminders, device calendar and review request.
    services.notifications = registry.find<LocalNotifications>();
    services.deviceCalendar = registry.find<DeviceCalendar>();
    services.inAppReview = registry.find<InAppReview>();
    // Copies of the struct share the same service objects.
    return services;
}

}  // namespace brevola

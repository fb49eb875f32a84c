#include "platform_services.h"

#include "brevola/engine/service_registry.h"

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
    PlatformServices services;
    (void)registry;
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
    return services;
}

}  // namespace brevola

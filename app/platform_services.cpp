#include "platform_services.h"

#include "brevola/engine/service_registry.h"
#include "platform/services/file_picker.h"
#include "platform/services/share_sheet.h"

namespace brevola {

PlatformServices PlatformServices::fromRegistry(const engine::ServiceRegistry& registry) {
    PlatformServices services;
    (void)registry;
    // Media.
    services.shareSheet = registry.find<ShareSheet>();
    services.filePicker = registry.find<FilePicker>();
    return services;
}

}  // namespace brevola

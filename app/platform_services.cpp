#include "platform_services.h"

#include "brevola/engine/service_registry.h"
#include "platform/services/file_picker.h"
#include "platform/services/image_picker.h"
#include "platform/services/share_sheet.h"

namespace brevola {

PlatformServices PlatformServices::fromRegistry(const engine::ServiceRegistry& registry) {
    PlatformServices services;
    services.filePicker = registry.find<FilePicker>();
    services.imagePicker = registry.find<ImagePicker>();
    services.shareSheet = registry.find<ShareSheet>();
    return services;
}

}  // namespace brevola

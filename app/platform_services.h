#pragma once
// The platform services the app uses, as the host's plug-ins installed them in the engine's
// service registry (fakes in tests). A member may be null when no plug-in provides it; callers
// then take the failure path of that service.

#include <memory>

namespace brevola {

namespace engine {
class ServiceRegistry;
}
// Media: sharing and picking.
class ShareSheet;
class FilePicker;

struct PlatformServices {
    // Each area adds its interfaces here (forward-declared above the struct).

    // Media: the share sheet (texts, exported files, links) and the image picker.
    std::shared_ptr<ShareSheet> shareSheet;
    std::shared_ptr<FilePicker> filePicker;

    // What the host installed, by interface.
    static PlatformServices fromRegistry(const engine::ServiceRegistry& registry);
};

}  // namespace brevola

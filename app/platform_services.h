#pragma once
// The platform services the app uses, as the host's plug-ins installed them in the engine's
// service registry (fakes in tests). A member may be null when no plug-in provides it; callers
// then take the failure path of that service.

#include <memory>

namespace brevola {

namespace engine {
class ServiceRegistry;
}

struct PlatformServices {
    // Each area adds its interfaces here (forward-declared above the struct).

    // What the host installed, by interface.
    static PlatformServices fromRegistry(const engine::ServiceRegistry& registry);
};

}  // namespace brevola

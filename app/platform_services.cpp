#include "platform_services.h"

#include "brevola/engine/service_registry.h"

namespace brevola {

PlatformServices PlatformServices::fromRegistry(const engine::ServiceRegistry& registry) {
    PlatformServices services;
    (void)registry;
    return services;
}

}  // namespace brevola

/*
 * Keeps one shared set of services, built on first use; useControlServices replaces three of them
 * and leaves the other members alone.
 */
#include "widgets/control_services.h"

#include "platform_services.h"

namespace brevola {

ControlServices& controlServices() {
    static ControlServices services;
    return services;
}

void useControlServices(const PlatformServices& platform) {
    ControlServices& s = controlServices();
    s.speech = platform.speech;
    s.permissions = platform.permissions;
    s.urlLauncher = platform.urlLauncher;
}

}  // namespace brevola

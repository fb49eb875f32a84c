#pragma once

#include "brevola/engine/binary_messenger.h"
#include "brevola/engine/service_registry.h"

#include <string>

namespace brevola::engine {

class View;

// What a plug-in gets at registration: the messenger for its channels and the registry for
// the C++ services it installs for the app.
class PluginRegistrar {
public:
    virtual ~PluginRegistrar() = default;
    virtual const std::string& pluginName() const = 0;
    virtual BinaryMessenger* messenger() = 0;
    virtual ServiceRegistry& services() = 0;
    virtual View* view() = 0;
};

}  // namespace brevola::engine

#pragma once

#include "brevola/engine/plugin_registrar.h"
#include "brevola/engine/view_controller.h"

#include <string>
#include <vector>

namespace brevola::host {

using PluginRegisterFunction = void (*)(engine::PluginRegistrar* registrar);

struct PluginEntry {
    const char* registrationName;
    // Null when the plug-in is not part of this build.
    PluginRegisterFunction registerWithRegistrar;
};

// The fourteen plug-ins in registration order (the alphabetical order of their names).
const std::vector<PluginEntry>& PluginEntries();

// Asks the engine for each plug-in's registrar, in order, and hands it to the plug-in.
void RegisterAllPlugins(engine::Engine* engine);

}  // namespace brevola::host

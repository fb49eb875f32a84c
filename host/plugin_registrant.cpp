#include "plugin_registrant.h"

namespace brevola::host {

// The cloud plug-ins over the Firebase SDK and the nine plug-in libraries are not part of this
// build: their registrars are still requested, so each keeps its place, but nothing registers
// on them and their channels stay unanswered (the app's callers take their failure paths).
const std::vector<PluginEntry>& PluginEntries() {
    static const std::vector<PluginEntry> entries = {
        {"AppLinksPlugin", nullptr},
        {"CloudFirestorePlugin", nullptr},
        {"FileSelectorPlugin", nullptr},
        {"FirebaseAppCheckPlugin", nullptr},
        {"FirebaseAuthPlugin", nullptr},
        {"FirebaseCorePlugin", nullptr},
        {"FirebaseRemoteConfigPlugin", nullptr},
        {"GallerySaverPlugin", nullptr},
        {"LocalAuthPlugin", nullptr},
        {"PermissionsPlugin", nullptr},
        {"RestartPlugin", nullptr},
        {"SharePlugin", nullptr},
        {"SpeechToTextPlugin", nullptr},
        {"UrlLauncherPlugin", nullptr},
    };
    return entries;
}

void RegisterAllPlugins(engine::Engine* engine) {
    for (const auto& entry : PluginEntries()) {
        auto* registrar = engine->registrarForPlugin(entry.registrationName);
        if (entry.registerWithRegistrar)
            entry.registerWithRegistrar(registrar);
    }
}

}  // namespace brevola::host

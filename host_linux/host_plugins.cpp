#include "host_plugins.h"

#include "plugins/unanswered_platform_services.h"

namespace brevola::host {

HostPlugins::HostPlugins(engine::Engine& engine)
    : _ocr(std::make_unique<OcrChannel>(engine.registrarForPlugin(kOcrPluginName))),
      _notifications(std::make_unique<NotificationsPlugin>(
          engine.registrarForPlugin(NotificationsPlugin::kPluginName))) {
    registerUnansweredPlatformServices(engine.registrarForPlugin(kUnansweredPluginName));
}

HostPlugins::~HostPlugins() {
    _notifications.reset();
    _ocr.reset();
}

}  // namespace brevola::host

#include "host_plugins.h"

namespace brevola::host {

HostPlugins::HostPlugins(engine::Engine& engine)
    : _ocr(std::make_unique<OcrChannel>(engine.registrarForPlugin(kOcrPluginName))) {}

HostPlugins::~HostPlugins() {
    _ocr.reset();
}

}  // namespace brevola::host

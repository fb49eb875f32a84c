#pragma once
// The plug-ins the Linux host registers, each through the engine's registrar of its name.

#include "ocr_channel.h"
#include "plugins/notifications_plugin.h"

#include "brevola/engine/view_controller.h"

#include <memory>

namespace brevola::host {

class HostPlugins {
public:
    explicit HostPlugins(engine::Engine& engine);
    // The recognition channel goes first, before the engine is released.
    ~HostPlugins();

    static constexpr const char* kOcrPluginName = "brevola_ocr";
    static constexpr const char* kUnansweredPluginName = "brevola_unanswered_services";

private:
    std::unique_ptr<OcrChannel> _ocr;
    std::unique_ptr<NotificationsPlugin> _notifications;
};

}  // namespace brevola::host

#pragma once
// The plug-ins the Linux host registers, each through the engine's registrar of its name: the
// recognition channel, and the platform services installed in the engine's service registry.

#include "ocr_channel.h"
#include "plugins/notifications_plugin.h"

#include "brevola/engine/view_controller.h"

#include <functional>
#include <memory>

namespace brevola::host {

class HostPlugins {
public:
    // closeProgram: how a restart ends this program (the host window's close).
    explicit HostPlugins(engine::Engine& engine, std::function<void()> closeProgram = nullptr);
    // The recognition channel goes first, then the services leave the registry.
    ~HostPlugins();

    static constexpr const char* kOcrPluginName = "brevola_ocr";
    static constexpr const char* kUnansweredPluginName = "brevola_unanswered_services";

private:
    void registerServices(engine::Engine& engine, std::function<void()> closeProgram);

    std::unique_ptr<OcrChannel> _ocr;
    std::unique_ptr<NotificationsPlugin> _notifications;
    engine::ServiceRegistry* _services = nullptr;
};

}  // namespace brevola::host

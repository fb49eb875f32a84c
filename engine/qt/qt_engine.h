#pragma once

#include "brevola/engine/qt/app_context.h"
#include "brevola/engine/qt/queued_messenger.h"
#include "brevola/engine/view_controller.h"

#include <QLibrary>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brevola::engine {

class QtView;

// The engine on Linux: loads the app library, runs its entry point on the UI thread and
// carries the messenger, the service registry and the plug-in registrars.
class QtEngine final : public Engine {
public:
    QtEngine(const Project& project, QtView* view);
    ~QtEngine() override;

    // Loads the app library and runs its entry point; false when either fails.
    bool start();

    PluginRegistrar* registrarForPlugin(const std::string& name) override;
    BinaryMessenger* messenger() override { return &_messenger; }
    ServiceRegistry& services() override { return _services; }
    void setNextFrameCallback(std::function<void()> callback) override;
    void reloadSystemFonts() override;

    QtView* view() const { return _view; }

private:
    class Context;
    class Registrar;

    void scheduleFrame();
    void drawFrame();

    Project _project;
    QtView* _view;
    QueuedMessenger _messenger;
    ServiceRegistry _services;
    std::unique_ptr<Context> _context;
    std::map<std::string, std::unique_ptr<Registrar>> _registrars;
    // Never unloaded: objects of the app may outlive the engine until the process ends.
    QLibrary _library;
    std::vector<std::function<void()>> _frameCallbacks;
    bool _frameScheduled = false;
    QObject _timerContext;  // pending frame timers end with the engine
};

}  // namespace brevola::engine

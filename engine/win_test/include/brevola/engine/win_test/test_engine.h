#pragma once
// Controls of the engine's test build. A host linked with it gets a real child window as its
// view and an in-process messenger; tests pick how the engine starts and what DPI monitors
// report, and reach the live engine to send channel messages.
//
// Environment variables (read once, so that a whole program can be driven from outside):
//   BREVOLA_TEST_ENGINE=noengine|noview   start without an engine / without a view
//   BREVOLA_TEST_DPI=<n>                   the DPI every monitor reports
//   BREVOLA_TEST_CLOSE_AFTER_FIRST_FRAME=1 the fake app closes the window after its first frame
//   BREVOLA_TEST_ARGS_FILE=<path>          the fake app writes its entry-point arguments there,
//                                          each followed by "\n" (UTF-8)

#include "brevola/engine/binary_messenger.h"
#include "brevola/engine/plugin_registrar.h"
#include "brevola/engine/project.h"
#include "brevola/engine/view_controller.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevola::engine::wintest {

enum class StartMode { normal, noEngine, noView };

// The app library's entry point, run by the engine when it starts.
using AppEntryPoint = std::function<void(Engine& engine, const Project& project)>;

struct TestEngineSettings {
    StartMode mode = StartMode::normal;
    unsigned dpi = 0;  // 0: the monitor's own DPI (GetDpiForMonitor), 96 when unknown
    bool closeAfterFirstFrame = false;
    std::string argumentsFile;
    AppEntryPoint app;  // empty: the built-in fake app
    // A top-level window message that the engine's hook answers itself, with this answer.
    std::optional<unsigned> handledMessage;
    intptr_t handledAnswer = 0;
    // Called when the view controller is released, before its view and engine end.
    std::function<void(class TestEngine& engine)> onEngineEnd;
};

// The settings used by the next ViewController::create and by dpiForMonitor.
TestEngineSettings& settings();

// A messenger inside the process. Messages are delivered at once on the sending thread;
// replies kept after the messenger is gone do nothing.
class InProcessMessenger : public BinaryMessenger {
public:
    InProcessMessenger();
    ~InProcessMessenger() override;
    void send(const std::string& channel, const uint8_t* message, size_t size,
              BinaryReply reply = nullptr) override;
    void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override;
    bool hasHandler(const std::string& channel) const;

private:
    std::shared_ptr<bool> _alive;
    std::map<std::string, std::shared_ptr<BinaryMessageHandler>> _handlers;
};

class TestEngine : public Engine {
public:
    explicit TestEngine(View* view);
    ~TestEngine() override;

    PluginRegistrar* registrarForPlugin(const std::string& name) override;
    BinaryMessenger* messenger() override { return &_messenger; }
    ServiceRegistry& services() override { return _services; }
    void setNextFrameCallback(std::function<void()> callback) override;
    void reloadSystemFonts() override { ++fontReloads; }

    // Runs the callbacks waiting for a frame (the view calls this after each frame).
    void frameDrawn();
    void setView(View* view) { _view = view; }
    View* view() const { return _view; }

    InProcessMessenger& inProcessMessenger() { return _messenger; }
    std::vector<std::string> requestedRegistrars;  // in the order of first request
    int fontReloads = 0;
    int framesDrawn = 0;
    std::map<unsigned, int> hookMessages;  // top-level messages offered to the hook

private:
    class Registrar;
    View* _view;
    InProcessMessenger _messenger;
    ServiceRegistry _services;
    std::map<std::string, std::unique_ptr<Registrar>> _registrars;
    std::vector<std::function<void()>> _nextFrame;
};

// The engine of the live view controller, or null.
TestEngine* currentEngine();

namespace detail {
void setCurrentEngine(TestEngine* engine);
}

// How often resyncOutputStreams was called.
int outputStreamResyncs();

}  // namespace brevola::engine::wintest

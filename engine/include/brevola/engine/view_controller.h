#pragma once
// The embedding operations a host program uses: a view controller made from a size and a
// project creates the engine (which loads the app library and runs its entry point) and the
// view (a child window). No toolkit type appears here.

#include "brevola/engine/binary_messenger.h"
#include "brevola/engine/plugin_registrar.h"
#include "brevola/engine/project.h"
#include "brevola/engine/service_registry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brevola::engine {

using NativeWindow = intptr_t;  // HWND on Windows, QWidget* on Linux

class View {
public:
    virtual ~View() = default;
    virtual NativeWindow nativeWindow() const = 0;
};

class Engine {
public:
    virtual ~Engine() = default;
    // The registrar for the plug-in registered under this name (made on first request).
    virtual PluginRegistrar* registrarForPlugin(const std::string& name) = 0;
    virtual BinaryMessenger* messenger() = 0;
    virtual ServiceRegistry& services() = 0;
    // Calls the function once, after the next frame has been drawn.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;
    virtual void reloadSystemFonts() = 0;
};

class ViewController {
public:
    virtual ~ViewController() = default;
    // Null engine or view when the engine could not start (app library missing, entry point
    // failed) or the view could not be made.
    static std::unique_ptr<ViewController> create(int width, int height, const Project& project);

    virtual Engine* engine() = 0;
    virtual View* view() = 0;
    // Offers a top-level window message to the engine first; a value means it was handled.
    virtual std::optional<intptr_t> handleTopLevelWindowProc(NativeWindow window, unsigned message,
                                                             uintptr_t wparam, intptr_t lparam) = 0;
    virtual void forceRedraw() = 0;
};

// The DPI of a monitor (HMONITOR on Windows, QScreen* on Linux, 0 for the primary screen;
// 96 when unknown) and the re-synchronisation of the embedding's output streams with a newly
// attached console.
unsigned dpiForMonitor(intptr_t monitor);
void resyncOutputStreams();

}  // namespace brevola::engine

#pragma once
// The program's window: it hosts the engine's view, registers the plug-ins and the recognition
// channel, and hands finished recognition requests back to the channel.

#include "win32_window.h"

#include "brevola/engine/project.h"
#include "brevola/engine/view_controller.h"

#include <memory>

namespace brevola::host {

class HostWindow : public Win32Window {
public:
    explicit HostWindow(const engine::Project& hostProject);
    ~HostWindow() override;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

protected:
    bool OnCreated() override;
    void OnDestroying() override;

private:
    engine::Project project;
    std::unique_ptr<engine::ViewController> viewController;
};

}  // namespace brevola::host

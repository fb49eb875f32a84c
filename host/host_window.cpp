#include "host_window.h"

#include "ocr_channel.h"
#include "plugin_registrant.h"

namespace brevola::host {

HostWindow::HostWindow(const engine::Project& hostProject) : project(hostProject) {}

HostWindow::~HostWindow() {
    // Destroyed while its window still exists, the base destructor would run only the base
    // OnDestroying: take the channel down here, before the engine it points into goes.
    if (viewController) {
        UnregisterOcrChannel();
        viewController.reset();
        ReleaseDetachedOcrReplies();
    }
}

bool HostWindow::OnCreated() {
    if (!Win32Window::OnCreated())
        return false;
    const RECT frame = ClientRect();
    viewController =
        engine::ViewController::create(frame.right - frame.left, frame.bottom - frame.top, project);
    if (!viewController->engine() || !viewController->view())
        return false;
    RegisterAllPlugins(viewController->engine());
    RegisterOcrChannel(viewController->engine()->messenger(), WindowHandle());
    EmbedChild(reinterpret_cast<HWND>(viewController->view()->nativeWindow()));
    // Hidden until the app has drawn its first frame.
    viewController->engine()->setNextFrameCallback([this] { ShowNormal(); });
    viewController->forceRedraw();
    return true;
}

void HostWindow::OnDestroying() {
    UnregisterOcrChannel();
    if (viewController) {
        viewController.reset();
        // Replies of requests still running are dropped only now that nothing can receive them.
        ReleaseDetachedOcrReplies();
    }
    Win32Window::OnDestroying();
}

LRESULT HostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (viewController) {
        if (const auto answer = viewController->handleTopLevelWindowProc(
                reinterpret_cast<engine::NativeWindow>(window), message, wparam, lparam)) {
            return *answer;
        }
    }
    switch (message) {
        case WM_FONTCHANGE:
            if (viewController && viewController->engine()) {
                viewController->engine()->reloadSystemFonts();
            }
            break;
        case kOcrResultMessage:
            CompleteOcrRequest(reinterpret_cast<OcrRequest*>(lparam));
            return 0;
        default:
            break;
    }
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

}  // namespace brevola::host

// The entry point of the Windows host program.

#include "command_line.h"
#include "debug_console.h"
#include "host_window.h"
#include "window_defaults.h"

#include "brevola/engine/project.h"

#include <windows.h>

#include <objbase.h>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    using namespace brevola;
    // A parent's console is preferred; a new one is made only if attaching fails and a debugger is
    // present.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
        host::AttachDebugConsole();
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    engine::Project project(L"data");
    // HostWindow copies the project in its constructor, so the arguments must be filled in before
    // the window is made.
    project.entrypointArguments = host::CommandLineArgumentsUtf8();

    host::HostWindow window(project);
    if (!window.CreateNativeWindow(host::kWindowTitle, host::kWindowOrigin, host::kWindowSize))
        return 1;
    window.SetQuitWhenClosed(true);

    MSG message;
    // Posted recognition results also arrive through this loop, which ends when GetMessageW
    // returns 0 for WM_QUIT.
    while (GetMessageW(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return 0;
}

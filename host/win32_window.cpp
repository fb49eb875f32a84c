/*
 * Creates a top-level window, routes its messages to the owning C++ object and keeps an embedded
 * child fitted to it. The object's address travels through CreateWindowExW into the window's user
 * data, where the window procedure finds it for later messages. Windows share one class,
 * registered by the first creation and unregistered when no object is left. The counters and the
 * attribute setter are plain globals without a lock, so calls belong on one thread.
 */
#include "win32_window.h"

#include "brevola/engine/view_controller.h"

#include <dwmapi.h>

namespace brevola::host {

int activeWindowCount = 0;
bool classRegistered = false;

namespace {

constexpr DWORD kUseImmersiveDarkMode = 20;
constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Adapts the WINAPI function to the plain calling convention of WindowAttributeSetter; the two
// differ on 32-bit x86.
HRESULT dwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size) {
    return DwmSetWindowAttribute(window, attribute, value, size);
}

WindowAttributeSetter attributeSetter = dwmSetWindowAttribute;

void enableNonClientDpiScaling(HWND window) {
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32)
        return;
    using EnableFn = BOOL(WINAPI*)(HWND);
    // Missing before Windows 10 1607; the non-client area then stays unscaled.
    if (auto enable = reinterpret_cast<EnableFn>(
            reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")))) {
        enable(window);
    }
    FreeLibrary(user32);
}

// Truncates toward zero: 10 at a factor of 1.25 is 12.5 and becomes 12.
int scaled(double value, double factor) {
    return static_cast<int>(value * factor);
}

}  // namespace

void SetWindowAttributeSetter(WindowAttributeSetter setter) {
    attributeSetter = setter ? setter : dwmSetWindowAttribute;
}

void ApplySystemThemeToTitleBar(HWND window) {
    DWORD light = 0;
    DWORD size = sizeof light;
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD,
                     nullptr, &light, &size) != ERROR_SUCCESS) {
        return;
    }
    // The registry value speaks of light and the attribute of dark, hence the inversion.
    const BOOL dark = light == 0 ? TRUE : FALSE;
    attributeSetter(window, kUseImmersiveDarkMode, &dark, sizeof dark);
}

Win32Window::Win32Window() {
    ++activeWindowCount;
}

Win32Window::~Win32Window() {
    // The count drops before the teardown so that the last object's DestroyNativeWindow sees 0 and
    // unregisters the class. Virtual calls made from here resolve to this class, so a subclass's
    // OnDestroying does not run.
    --activeWindowCount;
    DestroyNativeWindow();
}

bool Win32Window::CreateNativeWindow(const std::wstring& title, WindowPoint origin,
                                     WindowSize size) {
    // A repeated call replaces the earlier window. OnDestroying therefore also runs before the
    // first window exists, and overrides must cope with that.
    DestroyNativeWindow();
    HINSTANCE module = GetModuleHandleW(nullptr);
    if (!classRegistered) {
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = Win32WindowProc;
        windowClass.hInstance = module;
        windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(101));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kHostWindowClassName;
        RegisterClassW(&windowClass);
        classRegistered = true;
    }
    // The unscaled origin picks the monitor, whose DPI then scales everything: at 144 DPI the
    // factor is 1.5, so 1100 x 780 becomes 1650 x 1170.
    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    const double factor = engine::dpiForMonitor(reinterpret_cast<intptr_t>(monitor)) / 96.0;
    // WM_NCCREATE arrives before this call returns and reads the object from the last argument, so
    // windowHandle is already set when OnCreated runs.
    HWND window = CreateWindowExW(0, kHostWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                  scaled(origin.x, factor), scaled(origin.y, factor),
                                  scaled(size.width, factor), scaled(size.height, factor), nullptr,
                                  nullptr, module, this);
    if (!window)
        return false;
    ApplySystemThemeToTitleBar(window);
    return OnCreated();
}

void Win32Window::DestroyNativeWindow() {
    OnDestroying();
    if (windowHandle) {
        // DestroyWindow sends WM_DESTROY before it returns, and its handler enters this method
        // again; OnDestroying must tolerate being run more than once for one window.
        DestroyWindow(windowHandle);
        windowHandle = nullptr;
    }
    // Inside WM_DESTROY the window still exists and the class cannot go yet: it stays marked
    // registered and goes once DestroyWindow has returned.
    if (activeWindowCount == 0 && classRegistered &&
        (UnregisterClassW(kHostWindowClassName, GetModuleHandleW(nullptr)) ||
         GetLastError() != ERROR_CLASS_HAS_WINDOWS)) {
        // Any failure other than windows still using the class also clears the mark, so the next
        // creation registers again.
        classRegistered = false;
    }
}

RECT Win32Window::ClientRect() const {
    RECT rect{};
    GetClientRect(windowHandle, &rect);
    return rect;
}

void Win32Window::EmbedChild(HWND child) {
    // Remembered so that WM_SIZE can refit the child and WM_ACTIVATE can return the focus to it.
    childContent = child;
    SetParent(child, windowHandle);
    const RECT frame = ClientRect();
    MoveWindow(child, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               TRUE);
    SetFocus(child);
}

bool Win32Window::ShowNormal() {
    return ShowWindow(windowHandle, SW_SHOWNORMAL) != 0;
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY:
            // Cleared first, so that the nested teardown does not call DestroyWindow on a window
            // already being destroyed.
            windowHandle = nullptr;
            DestroyNativeWindow();
            if (quitWhenClosed)
                PostQuitMessage(0);
            return 0;
        case WM_DPICHANGED: {
            // Windows passes the rectangle it suggests for the new DPI; the resize that follows
            // reaches the child through WM_SIZE.
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SIZE:
            if (childContent) {
                const RECT frame = ClientRect();
                MoveWindow(childContent, frame.left, frame.top, frame.right - frame.left,
                           frame.bottom - frame.top, TRUE);
            }
            return 0;
        case WM_ACTIVATE:
            if (childContent)
                SetFocus(childContent);
            return 0;
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            ApplySystemThemeToTitleBar(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK Win32WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        // The call has an effect only while WM_NCCREATE is being handled.
        enableNonClientDpiScaling(window);
        if (auto* self = static_cast<Win32Window*>(create->lpCreateParams)) {
            self->windowHandle = window;
        }
        // The default handling must run, since a zero result here would cancel the creation.
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return self->HandleMessage(window, message, wparam, lparam);
    }
    // Reached by messages sent before WM_NCCREATE, when the user data is still null.
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace brevola::host

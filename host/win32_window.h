#pragma once
// A plain top-level window: DPI-scaled creation, the window procedure, a child that fills the
// client area, and a title bar that follows the system's light or dark setting.

#include <windows.h>

#include <string>

namespace brevola::host {

inline constexpr wchar_t kHostWindowClassName[] = L"BREVOLA_HOST_WINDOW";

// The number of live Win32Window objects and whether the window class is registered; both
// belong to the platform thread.
extern int activeWindowCount;
extern bool classRegistered;

struct WindowPoint {
    int x = 0;
    int y = 0;
};

struct WindowSize {
    unsigned width = 0;
    unsigned height = 0;
};

class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Handles a message of the window; every handled message returns 0.
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    // Origin and size are in units of 96 DPI and scaled to the monitor nearest the origin.
    // The window is created hidden; returns what OnCreated returns.
    bool CreateNativeWindow(const std::wstring& title, WindowPoint origin, WindowSize size);
    void DestroyNativeWindow();

    HWND WindowHandle() const { return windowHandle; }
    RECT ClientRect() const;
    void EmbedChild(HWND child);
    void SetQuitWhenClosed(bool quit) { quitWhenClosed = quit; }
    // True when the window was visible before.
    bool ShowNormal();

protected:
    virtual bool OnCreated() { return true; }
    virtual void OnDestroying() {}

private:
    friend LRESULT CALLBACK Win32WindowProc(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam);

    bool quitWhenClosed = false;
    HWND windowHandle = nullptr;
    HWND childContent = nullptr;
};

LRESULT CALLBACK Win32WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Dark title bar when "AppsUseLightTheme" is 0, light for any other number; unchanged when the
// value is missing or not a 32-bit number.
void ApplySystemThemeToTitleBar(HWND window);

// Where the title-bar decision is applied: DwmSetWindowAttribute unless a test replaces it
// (null restores it).
using WindowAttributeSetter = HRESULT (*)(HWND window, DWORD attribute, const void* value,
                                          DWORD size);
void SetWindowAttributeSetter(WindowAttributeSetter setter);

}  // namespace brevola::host

/*
 * Drives a real host window against a test engine, from creation and the first frame through size,
 * DPI and font messages to closing, and also through failed starts. Each test takes a
 * ScopedEngineSettings first, adjusts it where needed and only then makes the window, because the
 * engine starts during creation. Being declared first, the settings are restored after the window
 * has gone. The tests then compare the window's state with what the engine recorded.
 */
#include "host_test_support.h"
#include "plugin_registrant.h"
#include "test_runner.h"

#include "ocr_channel.h"
#include "window_defaults.h"

#include <string>

using namespace brevola;
using namespace brevola::wintests;

TEST_CASE("window: origin and outer size are the program's own, scaled by the monitor's DPI") {
    struct Case {
        unsigned dpi;
        double scale;
    };
    // 100 DPI gives fractions (1145.83, 812.5) that are truncated.
    const Case cases[] = {{96, 1.0}, {120, 1.25}, {144, 1.5}, {100, 100.0 / 96}, {0, 1.0}};
    for (const auto& c : cases) {
        ScopedEngineSettings settings;
        settings->dpi = c.dpi;  // 0: the monitor's own DPI, 96 on the test display
        bool created = false;
        auto window = makeHostWindow(&created);
        // Stops here on failure, since the checks below need a window handle.
        REQUIRE(created);
        const RECT rect = windowRect(window->WindowHandle());
        CHECK_EQ(rect.left, static_cast<LONG>(host::kWindowOrigin.x * c.scale));
        CHECK_EQ(rect.top, static_cast<LONG>(host::kWindowOrigin.y * c.scale));
        // Position and size are scaled and truncated separately: at 100 DPI a width of 1145.83
        // must come out as 1145.
        CHECK_EQ(rect.right - rect.left, static_cast<LONG>(host::kWindowSize.width * c.scale));
        CHECK_EQ(rect.bottom - rect.top, static_cast<LONG>(host::kWindowSize.height * c.scale));
    }
}

TEST_CASE("window: the title is the program's and the class carries the program's icon") {
    ScopedEngineSettings settings;
    bool created = false;
    auto window = makeHostWindow(&created);
    REQUIRE(created);
    wchar_t title[64] = {};
    GetWindowTextW(window->WindowHandle(), title, 64);
    CHECK(std::wstring(title) == host::kWindowTitle);
    const auto icon = GetClassLongPtrW(window->WindowHandle(), GCLP_HICON);
    // Keeps two failed loads, both null, from passing as equal in the next check.
    CHECK(icon != 0);
    // LoadIconW returns the same shared handle when a resource is loaded again, so comparing
    // handles is enough.
    CHECK(reinterpret_cast<HICON>(icon) ==
          LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101)));
}

TEST_CASE("window: hidden until the first frame, then shown with the view filling it") {
    ScopedEngineSettings settings;
    bool created = false;
    auto window = makeHostWindow(&created);
    REQUIRE(created);
    HWND top = window->WindowHandle();
    // Has to come before pumpUntil, whose message loop lets the first frame arrive and show the
    // window.
    CHECK(!IsWindowVisible(top));
    auto* engine = wintest::currentEngine();
    REQUIRE(engine != nullptr);
    HWND view = reinterpret_cast<HWND>(engine->view()->nativeWindow());
    CHECK_EQ(GetParent(view), top);
    CHECK(pumpUntil([&] { return IsWindowVisible(top) != FALSE; }));
    CHECK(engine->framesDrawn >= 1);

    RECT client{}, child{};
    GetClientRect(top, &client);
    GetClientRect(view, &child);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    CHECK_EQ(child.right, client.right);
    CHECK_EQ(child.bottom, client.bottom);

    // A new size reaches the view through WM_SIZE.
    SetWindowPos(top, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pumpFor(50);
    GetClientRect(top, &client);
    GetClientRect(view, &child);
    CHECK_EQ(child.right, client.right);
    CHECK_EQ(child.bottom, client.bottom);
}

TEST_CASE("window: a DPI change moves and sizes the window to the suggested rectangle") {
    ScopedEngineSettings settings;
    bool created = false;
    auto window = makeHostWindow(&created);
    REQUIRE(created);
    // 1375 x 975 is the window's 1100 x 780 at 120 DPI, a scale of 1.25, placed away from the
    // usual origin so that the move shows as well.
    RECT suggested{40, 50, 40 + 1375, 50 + 975};
    // SendMessageW returns after the window has handled the message, so the rectangle can be read
    // at once without pumping.
    SendMessageW(window->WindowHandle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                 reinterpret_cast<LPARAM>(&suggested));
    const RECT rect = windowRect(window->WindowHandle());
    CHECK_EQ(rect.left, 40);
    CHECK_EQ(rect.top, 50);
    CHECK_EQ(rect.right, 40 + 1375);
    CHECK_EQ(rect.bottom, 50 + 975);
}

TEST_CASE("window: the engine's hook sees messages first; font changes reload fonts") {
    ScopedEngineSettings settings;
    settings->handledMessage = WM_APP + 0x50;
    // An answer that default handling would not give, so receiving it proves that the hook's
    // result is passed back to the sender.
    settings->handledAnswer = 4242;
    bool created = false;
    auto window = makeHostWindow(&created);
    REQUIRE(created);
    auto* engine = wintest::currentEngine();
    HWND top = window->WindowHandle();
    CHECK_EQ(SendMessageW(top, WM_APP + 0x50, 0, 0), 4242);
    CHECK_EQ(engine->hookMessages[WM_APP + 0x50], 1);

    SendMessageW(top, WM_FONTCHANGE, 0, 0);
    CHECK_EQ(engine->fontReloads, 1);
    // The hook sees this message too but does not claim it, so the window goes on to its own
    // handling.
    CHECK_EQ(engine->hookMessages[WM_FONTCHANGE], 1);
}

TEST_CASE("window: every plug-in's registrar is asked for, in order, and the channel is set") {
    ScopedEngineSettings settings;
    bool created = false;
    auto window = makeHostWindow(&created);
    REQUIRE(created);
    auto* engine = wintest::currentEngine();
    const auto& entries = host::PluginEntries();
    // The count is fixed on purpose: adding or removing a plug-in means changing it here.
    CHECK_EQ(entries.size(), size_t{14});
    // Must hold before the loop, which indexes both lists with the same i.
    REQUIRE(engine->requestedRegistrars.size() == entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        CHECK_EQ(engine->requestedRegistrars[i], std::string(entries[i].registrationName));
        // Strictly ascending names also rule out a registrar being asked for twice.
        if (i > 0)
            CHECK(engine->requestedRegistrars[i - 1] < engine->requestedRegistrars[i]);
    }
    CHECK(engine->inProcessMessenger().hasHandler(host::kOcrChannelName));
}

TEST_CASE("window: an engine without a view or without an engine fails the creation") {
    for (const auto mode : {wintest::StartMode::noView, wintest::StartMode::noEngine}) {
        ScopedEngineSettings settings;
        settings->mode = mode;
        // Starts as true, so the check below proves that makeHostWindow wrote the failure.
        bool created = true;
        auto window = makeHostWindow(&created);
        CHECK(!created);
        CHECK(!IsWindowVisible(window->WindowHandle()));
        // The window object has to go before the count and the class registration are checked.
        window.reset();
        CHECK_EQ(host::activeWindowCount, 0);
        CHECK(!host::classRegistered);
        // The window still existed when its object went: the class must be gone all the same.
        WNDCLASSW info{};
        CHECK(!GetClassInfoW(GetModuleHandleW(nullptr), host::kHostWindowClassName, &info));
        CHECK(wintest::currentEngine() == nullptr);
    }
}

TEST_CASE("window: closing removes the channel before the engine and unregisters the class") {
    ScopedEngineSettings settings;
    int engineEnds = 0;
    // Starts as true and can turn false only if the callback runs and finds no handler, so a
    // callback that never ran cannot pass for the right order.
    bool channelAtEngineEnd = true;
    settings->onEngineEnd = [&](wintest::TestEngine& engine) {
        ++engineEnds;
        channelAtEngineEnd = engine.inProcessMessenger().hasHandler(host::kOcrChannelName);
    };
    bool created = false;
    auto window = makeHostWindow(&created);
    REQUIRE(created);
    CHECK_EQ(host::activeWindowCount, 1);
    CHECK(host::classRegistered);
    // Closing is finished when SendMessageW returns, so the handle, the engine and the counters
    // can be checked directly.
    SendMessageW(window->WindowHandle(), WM_CLOSE, 0, 0);
    CHECK(window->WindowHandle() == nullptr);
    CHECK(wintest::currentEngine() == nullptr);
    CHECK_EQ(engineEnds, 1);
    CHECK(!channelAtEngineEnd);
    // No quit was asked for: SetQuitWhenClosed was not called.
    MSG message;
    // Looks for a quit message without removing it; one left in the queue would also disturb later
    // tests on this thread.
    CHECK(!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    // The object outlives its native window, and the count and class are checked once it is gone
    // too.
    window.reset();
    CHECK_EQ(host::activeWindowCount, 0);
    CHECK(!host::classRegistered);
    WNDCLASSW info{};
    // Asks Windows itself, because the flag alone would not prove that the class is unregistered.
    CHECK(!GetClassInfoW(GetModuleHandleW(nullptr), host::kHostWindowClassName, &info));
}

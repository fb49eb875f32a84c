/*
 * Lets a test create a host window, call the engine and wait for effects on its own thread, with
 * pumpUntil serving as the message loop.
 */
#include "host_test_support.h"

#include "window_defaults.h"

namespace brevola::wintests {

bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Tested after the queue is drained and before the deadline, so even a zero timeout checks
        // it once.
        if (condition())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        // Sleeps until a message arrives, but at most 10 ms, so a condition changed without a
        // message is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void pumpFor(DWORD milliseconds) {
    pumpUntil([] { return false; }, milliseconds);
}

std::unique_ptr<host::HostWindow> makeHostWindow(bool* created) {
    auto window = std::make_unique<host::HostWindow>(engine::Project(L"data"));
    const bool ok =
        window->CreateNativeWindow(host::kWindowTitle, host::kWindowOrigin, host::kWindowSize);
    if (created)
        *created = ok;
    // Returned even when creation failed; callers learn of that through created.
    return window;
}

void invoke(const std::string& channel, const std::string& method,
            const engine::EncodableValue& arguments,
            std::shared_ptr<std::vector<ReceivedReply>> replies) {
    auto* engine = wintest::currentEngine();
    const auto message = engine::StandardMethodCodec::encodeMethodCall({method, arguments});
    engine->messenger()->send(
        channel, message.data(), message.size(), [replies](const uint8_t* data, size_t size) {
            // The callback shares ownership of the list, so a late reply still has somewhere to
            // go.
            replies->push_back(
                {engine::StandardMethodCodec::decodeEnvelope(data, size), GetCurrentThreadId()});
        });
}

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace brevola::wintests

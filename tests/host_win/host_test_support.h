#pragma once
// Helpers shared by the Windows host's tests: a message pump with a time limit, a host window
// made with chosen engine settings, and method calls over the test engine's messenger.

#include "host_window.h"

#include "brevola/engine/method_channel.h"
#include "brevola/engine/standard_codec.h"
#include "brevola/engine/win_test/test_engine.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brevola::wintests {

namespace wintest = engine::wintest;

// Dispatches this thread's messages until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
void pumpFor(DWORD milliseconds);

// Engine settings for one test; restored afterwards.
class ScopedEngineSettings {
public:
    ScopedEngineSettings() : _saved(wintest::settings()) {}
    ~ScopedEngineSettings() { wintest::settings() = _saved; }
    wintest::TestEngineSettings& operator*() { return wintest::settings(); }
    wintest::TestEngineSettings* operator->() { return &wintest::settings(); }

private:
    wintest::TestEngineSettings _saved;
};

std::unique_ptr<host::HostWindow> makeHostWindow(bool* created = nullptr);

struct ReceivedReply {
    engine::MethodResponse response;
    DWORD threadId = 0;
};

// Sends a method call on a channel of the live test engine; replies are appended to the list.
void invoke(const std::string& channel, const std::string& method,
            const engine::EncodableValue& arguments,
            std::shared_ptr<std::vector<ReceivedReply>> replies);

RECT windowRect(HWND window);

}  // namespace brevola::wintests

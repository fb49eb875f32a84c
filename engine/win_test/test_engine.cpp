/*
 * Implements the in-process messenger, the fake engine and the process-wide state that tests reach
 * through free functions: one settings object, one pointer to the live engine and one resync
 * counter. A sent message is looked up by channel and its handler runs before send returns, with
 * the reply wrapped so that it goes dead together with the messenger. Frame callbacks wait in a
 * list until the view reports a frame through frameDrawn.
 */
#include "brevola/engine/win_test/test_engine.h"

#include <windows.h>

#include <shellscalingapi.h>

#include <cstdlib>
#include <utility>

namespace brevola::engine::wintest {

namespace {

TestEngine* liveEngine = nullptr;
int resyncs = 0;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

TestEngineSettings settingsFromEnvironment() {
    TestEngineSettings s;
    const auto mode = environment("BREVOLA_TEST_ENGINE");
    if (mode == "noengine")
        s.mode = StartMode::noEngine;
    if (mode == "noview")
        s.mode = StartMode::noView;
    const auto dpi = environment("BREVOLA_TEST_DPI");
    // Text without a leading number parses as 0, which means the same as leaving the variable
    // unset: the monitor's own DPI is used.
    if (!dpi.empty())
        s.dpi = static_cast<unsigned>(std::strtoul(dpi.c_str(), nullptr, 10));
    s.closeAfterFirstFrame = environment("BREVOLA_TEST_CLOSE_AFTER_FIRST_FRAME") == "1";
    s.argumentsFile = environment("BREVOLA_TEST_ARGS_FILE");
    return s;
}

}  // namespace

TestEngineSettings& settings() {
    // Built on the first call, so later changes to the environment have no effect; tests change
    // the returned object instead.
    static TestEngineSettings s = settingsFromEnvironment();
    return s;
}

TestEngine* currentEngine() {
    return liveEngine;
}
void detail::setCurrentEngine(TestEngine* engine) {
    liveEngine = engine;
}
int outputStreamResyncs() {
    return resyncs;
}

InProcessMessenger::InProcessMessenger() : _alive(std::make_shared<bool>(true)) {}

// Members are destroyed in reverse order, so _handlers goes before _alive: a reply called while
// the handlers are being destroyed can still lock the flag, and finds it false.
InProcessMessenger::~InProcessMessenger() {
    *_alive = false;
}

void InProcessMessenger::send(const std::string& channel, const uint8_t* message, size_t size,
                              BinaryReply reply) {
    // A reply outliving the messenger must not reach a sender that is gone.
    BinaryReply guarded = [alive = std::weak_ptr<bool>(_alive), reply = std::move(reply)](
                              const uint8_t* data, size_t length) {
        const auto living = alive.lock();
        if (living && *living && reply)
            reply(data, length);
    };
    const auto it = _handlers.find(channel);
    if (it == _handlers.end()) {
        // Without a handler the sender still gets an answer, null data of length 0, before send
        // returns.
        guarded(nullptr, 0);
        return;
    }
    const auto handler = it->second;  // the handler may replace itself while it runs
    (*handler)(message, size, std::move(guarded));
}

void InProcessMessenger::setMessageHandler(const std::string& channel,
                                           BinaryMessageHandler handler) {
    if (handler) {
        // A new object is stored instead of assigning into the old one, which may be running at
        // this moment and is kept alive by the copy in send.
        _handlers[channel] = std::make_shared<BinaryMessageHandler>(std::move(handler));
    } else {
        _handlers.erase(channel);
    }
}

bool InProcessMessenger::hasHandler(const std::string& channel) const {
    return _handlers.count(channel) != 0;
}

class TestEngine::Registrar : public PluginRegistrar {
public:
    Registrar(std::string name, TestEngine& engine) : _name(std::move(name)), _engine(engine) {}
    const std::string& pluginName() const override { return _name; }
    BinaryMessenger* messenger() override { return _engine.messenger(); }
    ServiceRegistry& services() override { return _engine.services(); }
    View* view() override { return _engine._view; }

private:
    std::string _name;
    TestEngine& _engine;
};

TestEngine::TestEngine(View* view) : _view(view) {}
TestEngine::~TestEngine() = default;

PluginRegistrar* TestEngine::registrarForPlugin(const std::string& name) {
    // The first request for a name creates an empty slot, fills it and records the name; later
    // requests return the same pointer, which the engine owns.
    auto& slot = _registrars[name];
    if (!slot) {
        slot = std::make_unique<Registrar>(name, *this);
        requestedRegistrars.push_back(name);
    }
    return slot.get();
}

void TestEngine::setNextFrameCallback(std::function<void()> callback) {
    if (callback)
        _nextFrame.push_back(std::move(callback));
}

void TestEngine::frameDrawn() {
    ++framesDrawn;
    // The list is emptied before the callbacks run, so one that registers another neither disturbs
    // the loop nor runs it early. With two waiting and the first adding a third, this frame runs
    // two and the next frame runs the third.
    auto callbacks = std::exchange(_nextFrame, {});
    for (auto& callback : callbacks) callback();
}

}  // namespace brevola::engine::wintest

namespace brevola::engine {

unsigned dpiForMonitor(intptr_t monitor) {
    if (const unsigned dpi = wintest::settings().dpi)
        return dpi;
    UINT dpiX = 0, dpiY = 0;
    // A null monitor, a failed query or a DPI of 0 all end at 96, the Windows value for 100%
    // scaling.
    if (monitor &&
        SUCCEEDED(GetDpiForMonitor(reinterpret_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpiX,
                                   &dpiY)) &&
        dpiX != 0) {
        return dpiX;
    }
    return 96;
}

void resyncOutputStreams() {
    ++wintest::resyncs;
}

}  // namespace brevola::engine

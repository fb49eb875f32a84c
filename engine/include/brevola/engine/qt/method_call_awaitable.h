#pragma once
// Lets app code co_await a method-channel call: the result is the MethodResponse (success,
// error or not implemented); nothing is thrown.
//
//     MethodCallAwaitable call(messenger, "brevola/windows_ocr", "recognize", args);
//     const MethodResponse response = co_await call;
//
// The messenger is used only when the call is sent (at the co_await), never after it.

#include "brevola/engine/method_channel.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <memory>
#include <string>
#include <utility>

namespace brevola::engine {

class MethodCallAwaitable {
public:
    MethodCallAwaitable(BinaryMessenger* messenger, std::string channel, std::string method,
                        EncodableValue arguments = {})
        : _messenger(messenger),
          _channel(std::move(channel)),
          _method(std::move(method)),
          _arguments(std::move(arguments)) {}

    bool await_ready() const noexcept { return false; }

    bool await_suspend(std::coroutine_handle<> handle) {
        if (_messenger == nullptr)
            return false;  // not implemented: nobody to ask
        _state->handle = handle;
        MethodChannel channel(_messenger, _channel);
        channel.invokeMethod(_method, _arguments, [state = _state](const MethodResponse& response) {
            state->response = response;
            state->done = true;
            if (state->suspended) {
                state->suspended = false;
                state->handle.resume();
            }
        });
        if (_state->done)
            return false;  // answered at once: do not suspend
        _state->suspended = true;
        return true;
    }

    MethodResponse await_resume() { return std::move(_state->response); }

private:
    struct State {
        MethodResponse response;
        std::coroutine_handle<> handle;
        bool done = false;
        bool suspended = false;
    };

    BinaryMessenger* _messenger;
    std::string _channel;
    std::string _method;
    EncodableValue _arguments;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

// The same as a task, for code that wants a QCoro::Task. Name the task before awaiting it.
inline QCoro::Task<MethodResponse> callMethod(BinaryMessenger* messenger, std::string channel,
                                              std::string method, EncodableValue arguments = {}) {
    MethodCallAwaitable call(messenger, std::move(channel), std::move(method),
                             std::move(arguments));
    MethodResponse response = co_await call;
    co_return response;
}

}  // namespace brevola::engine

#pragma once
// A binary messenger inside one process: the app and the host's plug-ins share it. Plain C++;
// how deliveries reach the UI thread's event loop is the dispatcher's business (the Qt engine
// queues them on its event loop, a test may run them at once or from its own queue).

#include "brevola/engine/binary_messenger.h"

#include <functional>
#include <memory>
#include <string>

namespace brevola::engine {

class LocalMessenger : public BinaryMessenger {
public:
    using Task = std::function<void()>;
    // Runs a task later on the UI thread. An empty dispatcher runs it at once.
    using Dispatcher = std::function<void(Task)>;

    explicit LocalMessenger(Dispatcher dispatcher = nullptr);
    // Deliveries and replies still queued are dropped; reply handles kept by handlers do
    // nothing from then on, nor do sends and handler changes made while the handlers go.
    ~LocalMessenger() override;
    LocalMessenger(const LocalMessenger&) = delete;
    LocalMessenger& operator=(const LocalMessenger&) = delete;

    // The message is delivered, and each reply handed back, as a task of the dispatcher. The
    // handler's reply answers at most once; dropped unanswered, it answers with an empty
    // reply. Reply handles are answered and dropped on the UI thread only.
    void send(const std::string& channel, const uint8_t* message, size_t size,
              BinaryReply reply = nullptr) override;
    void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override;
    bool hasHandler(const std::string& channel) const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace brevola::engine

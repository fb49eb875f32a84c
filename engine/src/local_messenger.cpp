#include "brevola/engine/local_messenger.h"

#include <map>
#include <utility>
#include <vector>

namespace brevola::engine {

struct LocalMessenger::State {
    Dispatcher dispatcher;
    std::map<std::string, std::shared_ptr<BinaryMessageHandler>> handlers;

    void dispatch(Task task) {
        if (dispatcher) {
            dispatcher(std::move(task));
        } else {
            task();
        }
    }
};

namespace {

using Message = std::vector<uint8_t>;

void deliverReply(const std::weak_ptr<LocalMessenger::State>& weak, BinaryReply reply,
                  Message bytes) {
    auto state = weak.lock();
    if (!state || !reply)
        return;
    state->dispatch([weak, reply = std::move(reply), bytes = std::move(bytes)] {
        if (weak.expired())
            return;
        reply(bytes.empty() ? nullptr : bytes.data(), bytes.size());
    });
}

// The handler's side of one reply: the first answer goes through, later ones are ignored,
// and an answer never given becomes an empty reply so that the sender does not wait for ever.
class ReplyOnce {
public:
    ReplyOnce(std::weak_ptr<LocalMessenger::State> state, BinaryReply reply)
        : _state(std::move(state)), _reply(std::move(reply)) {}
    ~ReplyOnce() {
        if (!_answered)
            deliverReply(_state, std::move(_reply), {});
    }
    ReplyOnce(const ReplyOnce&) = delete;
    ReplyOnce& operator=(const ReplyOnce&) = delete;

    void answer(const uint8_t* data, size_t size) {
        if (_answered)
            return;
        _answered = true;
        deliverReply(_state, std::move(_reply),
                     data == nullptr ? Message{} : Message(data, data + size));
        _reply = nullptr;
    }

private:
    std::weak_ptr<LocalMessenger::State> _state;
    BinaryReply _reply;
    bool _answered = false;
};

}  // namespace

LocalMessenger::LocalMessenger(Dispatcher dispatcher) : _state(std::make_shared<State>()) {
    _state->dispatcher = std::move(dispatcher);
}

LocalMessenger::~LocalMessenger() {
    // Handlers may hold reply handles or channels of their own; drop them while the state
    // is already unreachable from the weak references of queued tasks.
    auto state = std::move(_state);
    auto handlers = std::move(state->handlers);
    state.reset();
    handlers.clear();
}

void LocalMessenger::send(const std::string& channel, const uint8_t* message, size_t size,
                          BinaryReply reply) {
    // While the messenger goes, what its dropped handlers own may still send: nobody is left.
    if (!_state)
        return;
    std::weak_ptr<State> weak = _state;
    Message bytes = message == nullptr ? Message{} : Message(message, message + size);
    _state->dispatch([weak, channel, bytes = std::move(bytes), reply = std::move(reply)]() mutable {
        auto state = weak.lock();
        if (!state)
            return;
        auto it = state->handlers.find(channel);
        if (it == state->handlers.end()) {
            deliverReply(weak, std::move(reply), {});
            return;
        }
        // A copy, so that the handler may replace or remove itself while it runs.
        std::shared_ptr<BinaryMessageHandler> handler = it->second;
        state.reset();
        auto once = std::make_shared<ReplyOnce>(weak, std::move(reply));
        (*handler)(bytes.empty() ? nullptr : bytes.data(), bytes.size(),
                   [once](const uint8_t* data, size_t n) { once->answer(data, n); });
    });
}

void LocalMessenger::setMessageHandler(const std::string& channel, BinaryMessageHandler handler) {
    if (!_state)
        return;  // the messenger is going; its handlers are already dropped
    if (handler) {
        _state->handlers[channel] = std::make_shared<BinaryMessageHandler>(std::move(handler));
    } else {
        _state->handlers.erase(channel);
    }
}

bool LocalMessenger::hasHandler(const std::string& channel) const {
    return _state && _state->handlers.count(channel) != 0;
}

}  // namespace brevola::engine

#pragma once
// Carries binary messages on named channels between the app and the host's plug-ins.
// Everything runs on the UI (platform) thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace brevola::engine {

// Answers a message. An empty reply (nullptr, 0) means "no handler" / "not implemented".
using BinaryReply = std::function<void(const uint8_t* data, size_t size)>;
using BinaryMessageHandler =
    std::function<void(const uint8_t* message, size_t size, BinaryReply reply)>;

class BinaryMessenger {
public:
    virtual ~BinaryMessenger() = default;
    // Sends a message; the reply (if given) is called exactly once, with an empty reply when
    // no handler is set on the channel or the handler dropped its reply without answering.
    virtual void send(const std::string& channel, const uint8_t* message, size_t size,
                      BinaryReply reply = nullptr) = 0;
    // Sets (or, with an empty handler, removes) the handler of a channel.
    virtual void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;
};

}  // namespace brevola::engine

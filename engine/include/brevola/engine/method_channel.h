#pragma once
// Method channels over a binary messenger with the standard method codec.

#include "brevola/engine/binary_messenger.h"
#include "brevola/engine/standard_codec.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brevola::engine {

// The reply handle of one incoming call: answered at most once; later answers are ignored.
// Destroyed without an answer, it answers "not implemented" so that no caller waits for ever.
class MethodResult {
public:
    explicit MethodResult(BinaryReply reply);
    ~MethodResult();
    MethodResult(const MethodResult&) = delete;
    MethodResult& operator=(const MethodResult&) = delete;

    void success(const EncodableValue& value = {});
    void error(const std::string& code, const std::optional<std::string>& message = std::nullopt,
               const EncodableValue& details = {});
    void notImplemented();
    bool answered() const { return !_reply; }

private:
    void send(const Bytes& bytes);
    BinaryReply _reply;
};

using MethodCallHandler =
    std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;
using MethodResponseCallback = std::function<void(const MethodResponse& response)>;

class MethodChannel {
public:
    MethodChannel(BinaryMessenger* messenger, std::string name);
    ~MethodChannel();  // removes its handler from the messenger
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;

    const std::string& name() const { return _name; }

    // A call that cannot be decoded is answered with the error "bad_call".
    void setMethodCallHandler(MethodCallHandler handler);

    // The callback runs once: with the decoded envelope, notImplemented for an empty reply, or
    // an error "bad_reply" for a reply that cannot be decoded.
    void invokeMethod(const std::string& method, const EncodableValue& arguments = {},
                      MethodResponseCallback callback = nullptr);

private:
    BinaryMessenger* _messenger;
    std::string _name;
    bool _hasHandler = false;
};

}  // namespace brevola::engine

/*
 * Carries method calls over a binary messenger. invokeMethod encodes the call, sends it and
 * decodes the reply for its callback. On the receiving side the installed handler decodes the call
 * and passes it on with a MethodResult, which owns the reply and lets at most one answer through.
 */
#include "brevola/engine/method_channel.h"

#include <utility>

namespace brevola::engine {

MethodResult::MethodResult(BinaryReply reply) : _reply(std::move(reply)) {}

MethodResult::~MethodResult() {
    // A result dropped unanswered sends the empty reply, which the caller decodes as
    // notImplemented.
    if (_reply)
        notImplemented();
}

void MethodResult::success(const EncodableValue& value) {
    if (_reply)
        send(StandardMethodCodec::encodeSuccessEnvelope(value));
}

void MethodResult::error(const std::string& code, const std::optional<std::string>& message,
                         const EncodableValue& details) {
    if (_reply)
        send(StandardMethodCodec::encodeErrorEnvelope(code, message, details));
}

void MethodResult::notImplemented() {
    if (_reply)
        send({});
}

void MethodResult::send(const Bytes& bytes) {
    // The reply leaves the member before it runs, so a second answer or the destructor finds
    // nothing to send. The explicit null is needed because a moved-from callable may still test as
    // set.
    BinaryReply reply = std::move(_reply);
    _reply = nullptr;
    if (reply)
        reply(bytes.empty() ? nullptr : bytes.data(), bytes.size());
}

MethodChannel::MethodChannel(BinaryMessenger* messenger, std::string name)
    : _messenger(messenger), _name(std::move(name)) {}

MethodChannel::~MethodChannel() {
    // A channel made only to invoke must not remove a handler that another channel installed under
    // the same name.
    if (_hasHandler)
        _messenger->setMessageHandler(_name, nullptr);
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
    if (!handler) {
        _messenger->setMessageHandler(_name, nullptr);
        _hasHandler = false;
        return;
    }
    _messenger->setMessageHandler(
        _name,
        [handler = std::move(handler)](const uint8_t* message, size_t size, BinaryReply reply) {
            // Made before decoding, so that a malformed call can be answered with an error too.
            auto result = std::make_unique<MethodResult>(std::move(reply));
            MethodCall call;
            try {
                call = StandardMethodCodec::decodeMethodCall(message, size);
            } catch (const CodecError& e) {
                result->error("bad_call", std::string(e.what()));
                return;
            }
            handler(call, std::move(result));
        });
    _hasHandler = true;
}

void MethodChannel::invokeMethod(const std::string& method, const EncodableValue& arguments,
                                 MethodResponseCallback callback) {
    const Bytes message = StandardMethodCodec::encodeMethodCall({method, arguments});
    BinaryReply reply;
    if (callback) {
        reply = [callback = std::move(callback)](const uint8_t* data, size_t size) {
            MethodResponse response;
            // An undecodable reply reaches the callback as an error response; the exception does
            // not pass into the messenger.
            try {
                response = StandardMethodCodec::decodeEnvelope(data, size);
            } catch (const CodecError& e) {
                response = MethodResponse{};
                response.kind = MethodResponse::Kind::error;
                response.errorCode = "bad_reply";
                response.errorMessage = e.what();
                response.hasErrorMessage = true;
            }
            callback(response);
        };
    }
    _messenger->send(_name, message.data(), message.size(), std::move(reply));
}

}  // namespace brevola::engine

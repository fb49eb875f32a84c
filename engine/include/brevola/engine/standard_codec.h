#pragma once
// The standard message codec and the standard method codec (calls, success and error
// envelopes, the empty reply of a method that is not implemented).

#include "brevola/engine/encodable_value.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brevola::engine {

using Bytes = std::vector<uint8_t>;

// Thrown when a message cannot be decoded.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StandardMessageCodec {
public:
    static Bytes encode(const EncodableValue& value);
    static EncodableValue decode(const uint8_t* data, size_t size);  // throws CodecError
    static EncodableValue decode(const Bytes& data) { return decode(data.data(), data.size()); }
};

struct MethodCall {
    std::string method;
    EncodableValue arguments;
};

// What a method call came back with: a value, an error, or "not implemented" (empty reply).
struct MethodResponse {
    enum class Kind { success, error, notImplemented };
    Kind kind = Kind::notImplemented;
    EncodableValue value;      // success
    std::string errorCode;     // error
    std::string errorMessage;  // error; empty when the message was null
    bool hasErrorMessage = false;
    EncodableValue errorDetails;  // error
};

class StandardMethodCodec {
public:
    static Bytes encodeMethodCall(const MethodCall& call);
    static MethodCall decodeMethodCall(const uint8_t* data, size_t size);  // throws CodecError

    static Bytes encodeSuccessEnvelope(const EncodableValue& value);
    static Bytes encodeErrorEnvelope(const std::string& code,
                                     const std::optional<std::string>& message,
                                     const EncodableValue& details = {});
    // An empty reply decodes as notImplemented.
    static MethodResponse decodeEnvelope(const uint8_t* data, size_t size);  // throws CodecError
};

}  // namespace brevola::engine

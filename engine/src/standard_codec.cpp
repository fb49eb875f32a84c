/*
 * Writes and reads values as a type byte followed by a payload, with variable-length sizes and
 * padding counted from the start of the message. Writer appends to a buffer by visiting the
 * variant; Reader walks the bytes, checks bounds before it takes them and throws CodecError on bad
 * input. The method codec puts several values one after another in one buffer: name and arguments
 * for a call, a flag byte and then the result or the error's fields for a reply. A message must go
 * through a single Writer or Reader, or the padding of the two sides would disagree.
 */
#include "brevola/engine/standard_codec.h"

#include <cstring>

namespace brevola::engine {

namespace {

// These numbers go over the wire, so changing one breaks every peer. Writer never emits kLargeInt;
// only Reader knows it.
enum Type : uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kLargeInt = 5,  // an integer wider than 64 bits, written as its hexadecimal digits
    kFloat64 = 6,
    kString = 7,
    kUint8List = 8,
    kInt32List = 9,
    kInt64List = 10,
    kFloat64List = 11,
    kList = 12,
    kMap = 13,
    kFloat32List = 14,
};

// Nested lists and maps deeper than this are refused instead of exhausting the stack.
constexpr int kMaxDepth = 256;

// Appends to a buffer it does not own. That buffer must start empty, because align counts from its
// first byte.
class Writer {
public:
    explicit Writer(Bytes& out) : _out(out) {}

    void byte(uint8_t b) { _out.push_back(b); }

    template <class T>
    void raw(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        uint8_t buffer[sizeof(T)];
        std::memcpy(buffer, &value, sizeof(T));
        // The format is little-endian, as are all our targets.
        _out.insert(_out.end(), buffer, buffer + sizeof(T));
    }

    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        _out.insert(_out.end(), p, p + size);
    }

    // Pads with zeros up to the next multiple. In a success envelope holding a double, the flag
    // and the type byte fill offsets 0 and 1, so six zeros put the number at offset 8.
    void align(size_t alignment) {
        while (_out.size() % alignment != 0) _out.push_back(0);
    }

    // Takes one, three or five bytes. 254 and 255 are markers, so a direct size ends at 253: 253
    // is the single byte 253, while 300 becomes 254, 0x2C, 0x01.
    void size(size_t n) {
        if (n < 254) {
            byte(static_cast<uint8_t>(n));
        } else if (n <= 0xffff) {
            byte(254);
            raw(static_cast<uint16_t>(n));
        } else {
            byte(255);
            raw(static_cast<uint32_t>(n));
        }
    }

    template <class T>
    void typedArray(Type type, const std::vector<T>& values) {
        byte(type);
        size(values.size());
        // The padding follows the size and is written even for an empty list; Reader skips it
        // under the same rule.
        align(sizeof(T));
        if (!values.empty())
            bytes(values.data(), values.size() * sizeof(T));
    }

    void value(const EncodableValue& v) {
        // The overload of write chosen for the held type sets the type byte; lists and maps come
        // back here for their elements.
        std::visit([this](const auto& x) { write(x); }, v.variant());
    }

private:
    void write(std::monostate) { byte(kNull); }
    void write(bool b) { byte(b ? kTrue : kFalse); }
    void write(int32_t i) {
        byte(kInt32);
        raw(i);
    }
    // Unlike a double, a single int64 gets no padding, and Reader expects none.
    void write(int64_t i) {
        byte(kInt64);
        raw(i);
    }
    void write(double d) {
        byte(kFloat64);
        align(8);
        raw(d);
    }
    void write(const std::string& s) {
        byte(kString);
        size(s.size());
        bytes(s.data(), s.size());
    }
    void write(const std::vector<uint8_t>& v) { typedArray(kUint8List, v); }
    void write(const std::vector<int32_t>& v) { typedArray(kInt32List, v); }
    void write(const std::vector<int64_t>& v) { typedArray(kInt64List, v); }
    void write(const std::vector<double>& v) { typedArray(kFloat64List, v); }
    void write(const std::vector<float>& v) { typedArray(kFloat32List, v); }
    void write(const EncodableList& list) {
        byte(kList);
        size(list.size());
        for (const auto& item : list) value(item);
    }
    void write(const EncodableMap& map) {
        byte(kMap);
        // The size counts pairs, not values.
        size(map.size());
        for (const auto& [key, item] : map) {
            value(key);
            value(item);
        }
    }

    Bytes& _out;
};

// Borrows the bytes, which must outlive the reader. _pos never exceeds _size, because each advance
// follows a bounds check; the subtractions in remaining and need rely on that.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : _data(data), _size(size) {}

    bool atEnd() const { return _pos == _size; }
    size_t remaining() const { return _size - _pos; }

    uint8_t byte() {
        need(1);
        return _data[_pos++];
    }

    template <class T>
    T raw() {
        need(sizeof(T));
        T value;
        // Copied rather than cast, since the position may be unaligned: an int32 starts right
        // after its type byte.
        std::memcpy(&value, _data + _pos, sizeof(T));
        _pos += sizeof(T);
        return value;
    }

    void align(size_t alignment) {
        // The outer modulo turns a full step into none: for alignment 8, position 2 gives 6 and
        // position 8 gives 0.
        const size_t padding = (alignment - _pos % alignment) % alignment;
        need(padding);
        _pos += padding;
    }

    size_t size() {
        const uint8_t b = byte();
        if (b < 254)
            return b;
        if (b == 254)
            return raw<uint16_t>();
        return raw<uint32_t>();
    }

    template <class T>
    std::vector<T> typedArray() {
        const size_t n = size();
        align(sizeof(T));
        // Checked before allocating, and by division so that a huge n cannot overflow: with 20
        // bytes left, at most 2 doubles pass.
        if (n > remaining() / sizeof(T))
            throw CodecError("truncated array");
        std::vector<T> values(n);
        if (n != 0)
            std::memcpy(values.data(), _data + _pos, n * sizeof(T));
        _pos += n * sizeof(T);
        return values;
    }

    // Reads one value and, through recursion, all it contains. The outermost value has depth 0, so
    // depth 256 is still read and 257 is refused.
    EncodableValue value(int depth = 0) {
        if (depth > kMaxDepth)
            throw CodecError("values nested too deeply");
        const uint8_t type = byte();
        switch (type) {
            case kNull:
                return {};
            case kTrue:
                return true;
            case kFalse:
                return false;
            case kInt32:
                return raw<int32_t>();
            case kInt64:
                return raw<int64_t>();
            case kFloat64:
                align(8);
                return raw<double>();
            // We keep no integer wider than 64 bits: its digits arrive as a text, as other
            // readers of the format give them.
            case kLargeInt:
            case kString: {
                const size_t n = size();
                need(n);
                std::string s(reinterpret_cast<const char*>(_data + _pos), n);
                _pos += n;
                return s;
            }
            case kUint8List:
                return typedArray<uint8_t>();
            case kInt32List:
                return typedArray<int32_t>();
            case kInt64List:
                return typedArray<int64_t>();
            case kFloat64List:
                return typedArray<double>();
            case kFloat32List:
                return typedArray<float>();
            case kList: {
                const size_t n = size();
                // Every element takes at least one byte: refuse sizes the input cannot hold.
                if (n > remaining())
                    throw CodecError("truncated list");
                EncodableList list;
                list.reserve(n);
                for (size_t i = 0; i < n; ++i) list.push_back(value(depth + 1));
                return list;
            }
            case kMap: {
                const size_t n = size();
                // A pair takes at least two bytes, one for its key and one for its value.
                if (n > remaining() / 2)
                    throw CodecError("truncated map");
                EncodableMap map;
                for (size_t i = 0; i < n; ++i) {
                    // The key is read in a statement of its own because it comes first in the
                    // message and the order in which call arguments are evaluated is not fixed.
                    // For a duplicate key the later value wins.
                    EncodableValue key = value(depth + 1);
                    map.insert_or_assign(std::move(key), value(depth + 1));
                }
                return map;
            }
            default:
                throw CodecError("unknown type byte " + std::to_string(type));
        }
    }

private:
    void need(size_t n) const {
        // Compares with what is left, as _pos + n could wrap around for a large n.
        if (n > _size - _pos)
            throw CodecError("message truncated");
    }

    const uint8_t* _data;
    size_t _size;
    size_t _pos = 0;
};

// Called after the last expected value, so that a message with leftover bytes is refused as a
// whole.
void expectEnd(const Reader& reader) {
    if (!reader.atEnd())
        throw CodecError("unexpected bytes after the message");
}

}  // namespace

Bytes StandardMessageCodec::encode(const EncodableValue& value) {
    Bytes out;
    Writer(out).value(value);
    return out;
}

EncodableValue StandardMessageCodec::decode(const uint8_t* data, size_t size) {
    // An empty message stands for null.
    if (size == 0)
        return {};
    Reader reader(data, size);
    EncodableValue value = reader.value();
    expectEnd(reader);
    return value;
}

Bytes StandardMethodCodec::encodeMethodCall(const MethodCall& call) {
    Bytes out;
    Writer writer(out);
    writer.value(call.method);
    writer.value(call.arguments);
    return out;
}

// A call may end after the name, and its arguments are then null. An empty message throws, as it
// has no name to read.
MethodCall StandardMethodCodec::decodeMethodCall(const uint8_t* data, size_t size) {
    Reader reader(data, size);
    EncodableValue method = reader.value();
    auto* name = method.getIf<std::string>();
    if (name == nullptr)
        throw CodecError("method name is not a text");
    MethodCall call{std::move(*name), {}};
    if (!reader.atEnd())
        call.arguments = reader.value();
    expectEnd(reader);
    return call;
}

Bytes StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue& value) {
    Bytes out;
    Writer writer(out);
    writer.byte(0);
    writer.value(value);
    return out;
}

Bytes StandardMethodCodec::encodeErrorEnvelope(const std::string& code,
                                               const std::optional<std::string>& message,
                                               const EncodableValue& details) {
    Bytes out;
    Writer writer(out);
    writer.byte(1);
    writer.value(code);
    // An absent message travels as null, so decodeEnvelope can tell it from an empty text and sets
    // hasErrorMessage only for a text.
    writer.value(message ? EncodableValue(*message) : EncodableValue());
    writer.value(details);
    return out;
}

MethodResponse StandardMethodCodec::decodeEnvelope(const uint8_t* data, size_t size) {
    MethodResponse response;
    if (size == 0)
        return response;  // not implemented
    Reader reader(data, size);
    const uint8_t flag = reader.byte();
    if (flag == 0) {
        response.kind = MethodResponse::Kind::success;
        response.value = reader.value();
    } else if (flag == 1) {
        response.kind = MethodResponse::Kind::error;
        // The three values must be read in the order encodeErrorEnvelope wrote them; their types
        // are checked afterwards.
        EncodableValue code = reader.value();
        EncodableValue message = reader.value();
        EncodableValue details = reader.value();
        auto* codeText = code.getIf<std::string>();
        if (codeText == nullptr)
            throw CodecError("error code is not a text");
        response.errorCode = std::move(*codeText);
        if (auto* text = message.getIf<std::string>()) {
            response.errorMessage = std::move(*text);
            response.hasErrorMessage = true;
        } else if (!message.isNull()) {
            throw CodecError("error message is neither a text nor null");
        }
        response.errorDetails = std::move(details);
        // Some peers add a stack trace (a text) after the details; it is read and dropped.
        if (!reader.atEnd()) {
            const EncodableValue stackTrace = reader.value();
            if (!stackTrace.isNull() && !stackTrace.is<std::string>())
                throw CodecError("error stack trace is neither a text nor null");
        }
    } else {
        throw CodecError("unknown envelope " + std::to_string(flag));
    }
    expectEnd(reader);
    return response;
}

}  // namespace brevola::engine

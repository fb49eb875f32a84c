/*
 * Pins the message format down to single bytes, then checks that damaged input ends in a
 * CodecError and not in a crash or a made-up value. The value tests come first, because the method
 * calls and envelopes tested after them are the same encoded values laid end to end, the envelopes
 * with a leading kind byte. Expected bytes are written by hand, so a mistake that encoding and
 * decoding share still shows up.
 */
#include "brevola/engine/standard_codec.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace brevola::engine;

namespace {

// Joins the pieces in the order given, so that a table row can put a short handwritten header
// before a payload too long to spell out.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes repeat(uint8_t b, size_t n) {
    // Parentheses select the constructor that takes a count and a value; braces would be read as a
    // list of two bytes.
    return Bytes(n, b);
}

// A row is used in both directions, so its bytes must be the exact encoding of the value and not
// merely one that decodes to it. The name only labels failures.
struct EncodeCase {
    const char* name;
    EncodableValue value;
    Bytes bytes;
};

std::vector<EncodeCase> encodeCases() {
    // The text key goes in first, yet the expected bytes start with the int32 key: the order on
    // the wire comes from the keys, not from insertion.
    EncodableMap map;
    map.emplace(EncodableValue("a"), EncodableValue(int32_t{1}));
    map.emplace(EncodableValue(int32_t{2}), EncodableValue());
    // Numbers are written lowest byte first, so int32 -2 is fe ff ff ff. A text's size counts
    // UTF-8 bytes, not characters: "hé" has size 3. Sizes up to 253 take one byte; 254 becomes fe
    // and two bytes (fe 00), and 65536 becomes ff and four bytes (00 00 01 00). The last four rows
    // stand on either side of those two limits. An empty int32 array still gets its two padding
    // bytes.
    return {
        {"null", EncodableValue(), {0x00}},
        {"true", true, {0x01}},
        {"false", false, {0x02}},
        {"int32", int32_t{-2}, {0x03, 0xfe, 0xff, 0xff, 0xff}},
        {"int64",
         int64_t{0x0102030405060708},
         {0x04, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        // Type byte, seven bytes of padding to the 8-byte boundary, then 1.0.
        {"float64", 1.0, {0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f}},
        {"string", "h\xc3\xa9", {0x07, 0x03, 'h', 0xc3, 0xa9}},
        {"empty string", "", {0x07, 0x00}},
        {"uint8 array", std::vector<uint8_t>{1, 2, 3}, {0x08, 0x03, 1, 2, 3}},
        // Type, size, then padding to a 4-byte boundary (offset 2 -> 4).
        {"int32 array",
         std::vector<int32_t>{1, -1},
         {0x09, 0x02, 0, 0, 0x01, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
        {"int64 array",
         std::vector<int64_t>{1},
         {0x0a, 0x01, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0}},
        {"float64 array",
         std::vector<double>{-2.0},
         {0x0b, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xc0}},
        {"float32 array", std::vector<float>{1.0f}, {0x0e, 0x01, 0, 0, 0, 0, 0x80, 0x3f}},
        {"empty int32 array", std::vector<int32_t>{}, {0x09, 0x00, 0, 0}},
        {"list",
         EncodableList{int32_t{1}, "x", EncodableValue()},
         {0x0c, 0x03, 0x03, 0x01, 0, 0, 0, 0x07, 0x01, 'x', 0x00}},
        // Alignment counts from the start of the message, also inside a list.
        {"float64 inside list",
         EncodableList{1.0},
         {0x0c, 0x01, 0x06, /* padding */ 0, 0, 0, 0, 0, /* 1.0 */ 0, 0, 0, 0, 0, 0, 0xf0, 0x3f}},
        // Map entries in key order: int32 keys before texts.
        {"map", map, {0x0d, 0x02, 0x03, 0x02, 0, 0, 0, 0x00, 0x07, 0x01, 'a', 0x03, 0x01, 0, 0, 0}},
        {"size 253", std::string(253, 'z'), concat({{0x07, 0xfd}, repeat('z', 253)})},
        {"size 254", std::string(254, 'z'), concat({{0x07, 0xfe, 0xfe, 0x00}, repeat('z', 254)})},
        {"size 65535", std::string(65535, 'z'),
         concat({{0x07, 0xfe, 0xff, 0xff}, repeat('z', 65535)})},
        {"size 65536", std::string(65536, 'z'),
         concat({{0x07, 0xff, 0x00, 0x00, 0x01, 0x00}, repeat('z', 65536)})},
    };
}

}  // namespace

TEST(StandardMessageCodec, EncodesAndDecodesTheWrittenOutBytes) {
    for (const auto& c : encodeCases()) {
        // All rows share the same two expectations, so without the trace a failure would not tell
        // which row it belongs to.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StandardMessageCodec::encode(c.value), c.bytes);
        EXPECT_EQ(StandardMessageCodec::decode(c.bytes), c.value);
    }
}

TEST(StandardMessageCodec, NestedValuesRoundTrip) {
    EncodableMap inner;
    inner.emplace(EncodableValue("path"), EncodableValue("/tmp/a b.png"));
    // A list as a map key: keys of compound type have to be ordered and compared by content. The
    // double inside it also needs padding that depends on everything written before it.
    inner.emplace(EncodableValue(EncodableList{1.5, false}),
                  EncodableValue(std::vector<double>{0.5}));
    // There are no expected bytes here, so this shows that the two directions agree on nested,
    // mixed and empty containers, not what the layout is.
    const EncodableValue value = EncodableList{inner, int64_t{-1}, std::vector<float>{2.5f},
                                               EncodableList{}, EncodableMap{}};
    EXPECT_EQ(StandardMessageCodec::decode(StandardMessageCodec::encode(value)), value);
}

TEST(StandardMessageCodec, MalformedInputIsACodecError) {
    // Most rows stop before the announced data ends. In the cut-off size prefix, fe promises two
    // size bytes and one follows. The huge list announces 0x7fffffff elements and holds none, so
    // reserving memory for that count before reading could fail with an allocation error instead
    // of a CodecError. The last row is a complete null with one byte left over: a message must be
    // used up entirely.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"unknown type byte", {0x0f}},
        {"large integer shorter than its size", {0x05, 0x03, 'f', 'f'}},
        {"truncated int32", {0x03, 0x01, 0x02}},
        {"truncated int64", {0x04, 0x01, 0, 0, 0}},
        {"float64 without its padding", {0x06, 0, 0}},
        {"string shorter than its size", {0x07, 0x05, 'a', 'b'}},
        {"size prefix cut off", {0x07, 0xfe, 0x01}},
        {"int32 array shorter than its size", {0x09, 0x02, 0, 0, 1, 0, 0, 0}},
        {"list shorter than its size", {0x0c, 0x02, 0x00}},
        {"huge list size", {0x0c, 0xff, 0xff, 0xff, 0xff, 0x7f}},
        {"map without its last value", {0x0d, 0x01, 0x00}},
        {"trailing bytes", {0x00, 0x00}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(StandardMessageCodec::decode(bytes), CodecError);
    }
}

TEST(StandardMessageCodec, IntegersWiderThan64BitsDecodeAsTheirHexDigits) {
    // Size 0x11 is 17 digits, a 1 and sixteen zeros, which is 2 to the power of 64 and so one more
    // than 64 bits can hold. The result is the digits as text, not a number.
    const Bytes hex = concat({{0x05, 0x11, '1'}, repeat('0', 16)});
    EXPECT_EQ(StandardMessageCodec::decode(hex), EncodableValue("10000000000000000"));
    // Inside a list, followed by more values.
    const Bytes list = {0x0c, 0x02, 0x05, 0x02, '-', '1', 0x01};
    // The true after the digits is read correctly only if the decoder moved on by exactly the two
    // characters announced.
    EXPECT_EQ(StandardMessageCodec::decode(list), EncodableValue(EncodableList{"-1", true}));
}

TEST(StandardMessageCodec, DeepNestingIsRefusedNotOverflowed) {
    Bytes bytes;
    // Each pass opens a list of one element, whose element is the next list. Decoding this by
    // unlimited recursion could exhaust the stack and end the whole test program.
    for (int i = 0; i < 100000; ++i) {
        bytes.push_back(0x0c);
        bytes.push_back(0x01);
    }
    // The innermost null completes the message, so its depth is the only reason left to refuse it.
    bytes.push_back(0x00);
    EXPECT_THROW(StandardMessageCodec::decode(bytes), CodecError);
}

TEST(StandardMethodCodec, CallIsNameThenArguments) {
    EncodableMap args;
    args.emplace(EncodableValue("path"), EncodableValue("a"));
    const Bytes bytes = StandardMethodCodec::encodeMethodCall({"recognize", args});
    // The name has size 9, and the argument map follows directly, with no count or wrapper around
    // the two.
    const Bytes expected = {0x07, 0x09, 'r',  'e',  'c', 'o', 'g', 'n', 'i',  'z',  'e',
                            0x0d, 0x01, 0x07, 0x04, 'p', 'a', 't', 'h', 0x07, 0x01, 'a'};
    EXPECT_EQ(bytes, expected);
    const MethodCall call = StandardMethodCodec::decodeMethodCall(bytes.data(), bytes.size());
    EXPECT_EQ(call.method, "recognize");
    EXPECT_EQ(call.arguments, EncodableValue(args));

    // A call whose arguments were left out decodes with null arguments.
    const Bytes bare = {0x07, 0x01, 'm'};
    EXPECT_TRUE(StandardMethodCodec::decodeMethodCall(bare.data(), bare.size()).arguments.isNull());

    // In turn: no bytes at all, a name that is an int32, and a byte left over after the arguments.
    // For the empty entry data() may be null, so only the length says that there is nothing to
    // read.
    const std::vector<Bytes> bad = {{}, {0x03, 1, 0, 0, 0}, {0x07, 0x01, 'm', 0x00, 0x00}};
    for (const auto& b : bad) {
        EXPECT_THROW(StandardMethodCodec::decodeMethodCall(b.data(), b.size()), CodecError);
    }
}

TEST(StandardMethodCodec, Envelopes) {
    const Bytes success = StandardMethodCodec::encodeSuccessEnvelope("ok");
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(success, (Bytes{0x00, 0x07, 0x02, 'o', 'k'}));
    const MethodResponse ok = StandardMethodCodec::decodeEnvelope(success.data(), success.size());
    EXPECT_EQ(ok.kind, MethodResponse::Kind::success);
    EXPECT_EQ(ok.value, EncodableValue("ok"));

    const Bytes error = StandardMethodCodec::encodeErrorEnvelope("bad_args", std::string("msg"));
    // After the kind byte come code, message and details, always in that order. Details that were
    // not given are still written, as the closing null.
    EXPECT_EQ(error, (Bytes{0x01, 0x07, 0x08, 'b', 'a', 'd', '_', 'a', 'r', 'g', 's', 0x07, 0x03,
                            'm', 's', 'g', 0x00}));
    const MethodResponse failed = StandardMethodCodec::decodeEnvelope(error.data(), error.size());
    EXPECT_EQ(failed.kind, MethodResponse::Kind::error);
    EXPECT_EQ(failed.errorCode, "bad_args");
    EXPECT_TRUE(failed.hasErrorMessage);
    EXPECT_EQ(failed.errorMessage, "msg");
    EXPECT_TRUE(failed.errorDetails.isNull());

    // A missing message is written as null and not skipped; otherwise the details would be read in
    // its place.
    const Bytes noMessage = StandardMethodCodec::encodeErrorEnvelope("e", std::nullopt, int32_t{7});
    EXPECT_EQ(noMessage, (Bytes{0x01, 0x07, 0x01, 'e', 0x00, 0x03, 0x07, 0, 0, 0}));
    const MethodResponse bare =
        StandardMethodCodec::decodeEnvelope(noMessage.data(), noMessage.size());
    EXPECT_FALSE(bare.hasErrorMessage);
    EXPECT_EQ(bare.errorDetails, EncodableValue(int32_t{7}));

    // An empty reply is the third outcome besides success and error, so it must not be treated as
    // a truncated envelope.
    EXPECT_EQ(StandardMethodCodec::decodeEnvelope(nullptr, 0).kind,
              MethodResponse::Kind::notImplemented);

    // An error may carry a stack trace after its details.
    for (const Bytes& traced :
         {Bytes{0x01, 0x07, 0x01, 'e', 0x07, 0x01, 'm', 0x00, 0x07, 0x02, 'a', 't'},
          Bytes{0x01, 0x07, 0x01, 'e', 0x07, 0x01, 'm', 0x00, 0x00}}) {
        // The trace may be a text or null. Either way the other fields must read the same as
        // without it.
        const MethodResponse withTrace =
            StandardMethodCodec::decodeEnvelope(traced.data(), traced.size());
        EXPECT_EQ(withTrace.kind, MethodResponse::Kind::error);
        EXPECT_EQ(withTrace.errorCode, "e");
        EXPECT_EQ(withTrace.errorMessage, "m");
        EXPECT_TRUE(withTrace.errorDetails.isNull());
    }

    // The rows fix what each place may hold: the code must be a text, the message a text or null,
    // and the details must be present even if null. A trace must be a text or null, and nothing
    // may follow it.
    const std::vector<std::pair<const char*, Bytes>> malformed = {
        {"unknown envelope", {0x02, 0x00}},
        {"success without value", {0x00}},
        {"error code not a text", {0x01, 0x00, 0x00, 0x00}},
        {"error message a number", {0x01, 0x07, 0x01, 'e', 0x03, 1, 0, 0, 0, 0x00}},
        {"error without details", {0x01, 0x07, 0x01, 'e', 0x00}},
        {"error stack trace a number", {0x01, 0x07, 0x01, 'e', 0x00, 0x00, 0x03, 1, 0, 0, 0}},
        {"error with bytes after its stack trace",
         {0x01, 0x07, 0x01, 'e', 0x00, 0x00, 0x07, 0x00, 0x00}},
        {"trailing bytes", {0x00, 0x00, 0x00}},
    };
    for (const auto& [name, bytes] : malformed) {
        SCOPED_TRACE(name);
        EXPECT_THROW(StandardMethodCodec::decodeEnvelope(bytes.data(), bytes.size()), CodecError);
    }
}

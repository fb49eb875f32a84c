#pragma once
// Values carried by the standard message codec. Plain C++ only: the Windows host compiles
// against this header with a compiler that has no Qt.

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace brevola::engine {

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue>;

using EncodableVariant = std::variant<std::monostate,        // null
                                      bool,                  // true / false
                                      int32_t,               // 32-bit integer
                                      int64_t,               // 64-bit integer
                                      double,                // 64-bit float
                                      std::string,           // UTF-8 text
                                      std::vector<uint8_t>,  // byte array
                                      std::vector<int32_t>,  // 32-bit integer array
                                      std::vector<int64_t>,  // 64-bit integer array
                                      std::vector<double>,   // 64-bit float array
                                      EncodableList,         // list
                                      EncodableMap,          // map
                                      std::vector<float>>;   // 32-bit float array

// Holds the variant rather than deriving from it: C++20's rewritten comparisons recurse on a
// type that derives from a variant of containers of itself.
class EncodableValue {
public:
    EncodableValue() = default;
    template <class T, class = std::enable_if_t<std::is_constructible_v<EncodableVariant, T&&> &&
                                                !std::is_same_v<std::decay_t<T>, EncodableValue>>>
    EncodableValue(T&& value) : _value(std::forward<T>(value)) {}
    // A text literal must become a text, not a bool.
    EncodableValue(const char* text) : _value(std::string(text)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(_value); }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(_value);
    }
    template <class T>
    const T* getIf() const {
        return std::get_if<T>(&_value);
    }
    template <class T>
    T* getIf() {
        return std::get_if<T>(&_value);
    }
    template <class T>
    const T& get() const {
        return std::get<T>(_value);
    }  // throws bad_variant_access
    size_t index() const { return _value.index(); }
    const EncodableVariant& variant() const { return _value; }
    EncodableVariant& variant() { return _value; }

    // Either integer width as a 64-bit value; throws std::bad_variant_access otherwise.
    int64_t longValue() const;

    // Orders by alternative, then by value (lists and maps element by element), so that
    // values can be map keys.
    friend bool operator<(const EncodableValue& a, const EncodableValue& b);
    friend bool operator==(const EncodableValue& a, const EncodableValue& b);
    friend bool operator!=(const EncodableValue& a, const EncodableValue& b) { return !(a == b); }

private:
    EncodableVariant _value;
};

}  // namespace brevola::engine

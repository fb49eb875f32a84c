/*
 * Gives EncodableValue its ordering and equality. Both operators first compare which alternative
 * the two variants hold, then visit one side and fetch the same type from the other. Lists and
 * maps go through their own helpers, which call the operators again for each nested value.
 */
#include "brevola/engine/encodable_value.h"

#include <algorithm>

namespace brevola::engine {

// Accepts either integer width, so a caller need not know which one the sender encoded.
int64_t EncodableValue::longValue() const {
    if (const auto* v = getIf<int32_t>())
        return *v;
    return get<int64_t>();
}

namespace {

template <class T>
bool lessThan(const T& a, const T& b) {
    return a < b;
}

bool lessThan(const EncodableList& a, const EncodableList& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const EncodableValue& x, const EncodableValue& y) { return x < y; });
}

bool lessThan(const EncodableMap& a, const EncodableMap& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const auto& x, const auto& y) {
                                            // The key decides first, and the value counts only
                                            // when neither key is less: {1: 5} sorts before {1: 7}
                                            // because the keys tie and 5 < 7.
                                            if (x.first < y.first)
                                                return true;
                                            if (y.first < x.first)
                                                return false;
                                            return x.second < y.second;
                                        });
}

template <class T>
bool equal(const T& a, const T& b) {
    return a == b;
}

bool equal(const EncodableList& a, const EncodableList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const EncodableValue& x, const EncodableValue& y) { return x == y; });
}

bool equal(const EncodableMap& a, const EncodableMap& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && x.second == y.second;
    });
}

}  // namespace

bool operator<(const EncodableValue& a, const EncodableValue& b) {
    if (a.index() != b.index())
        return a.index() < b.index();
    // The indices match here, so b holds the very type that the visitor receives from a.
    return std::visit(
        [&b](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            return lessThan(x, b.get<T>());
        },
        a.variant());
}

// Values of different types are never equal: an int32 5 and an int64 5 differ.
bool operator==(const EncodableValue& a, const EncodableValue& b) {
    if (a.index() != b.index())
        return false;
    return std::visit(
        [&b](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            return equal(x, b.get<T>());
        },
        a.variant());
}

}  // namespace brevola::engine

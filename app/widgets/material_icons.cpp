/*
 * Finds an icon's code point by name with a binary search over a table built in at compile time.
 */
#include "widgets/material_icons.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace brevola {
namespace {

struct Entry {
    std::string_view name;
    char32_t code;
};

constexpr Entry kIcons[] = {
#include "generated/material_icon_codepoints.inc"
};

}  // namespace

std::optional<char32_t> materialIconCodePoint(QStringView name) {
    const std::string key = name.toLatin1().toStdString();
    // The search needs kIcons sorted by name in ascending byte order; an entry out of place could
    // be missed.
    const auto it =
        std::lower_bound(std::begin(kIcons), std::end(kIcons), key,
                         [](const Entry& e, const std::string& k) { return e.name < k; });
    // An unknown name lands on the next greater entry or on the end, so the name must be compared
    // again.
    if (it == std::end(kIcons) || it->name != key)
        return std::nullopt;
    return it->code;
}

}  // namespace brevola

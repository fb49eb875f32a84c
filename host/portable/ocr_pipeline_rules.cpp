/*
 * Prepares the input of recognition and tidies its text, working on the arguments alone with no
 * shared state.
 */
#include "portable/ocr_pipeline_rules.h"

#include <algorithm>
#include <cmath>

namespace brevola::host {

std::u16string NormalizePathSeparators(std::u16string path) {
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return path;
}

std::optional<ScaledSize> ScaledSizeForRecognition(uint32_t width, uint32_t height,
                                                   uint32_t maxDimension) {
    if (width <= maxDimension && height <= maxDimension)
        return std::nullopt;
    // The smaller ratio makes both sides fit: 4000 x 1000 with a maximum of 2000 gives min(2.0,
    // 0.5) = 0.5, so 2000 x 500.
    const double scale = std::min(static_cast<double>(maxDimension) / height,
                                  static_cast<double>(maxDimension) / width);
    const auto side = [scale](uint32_t length) {
        const double scaled = std::trunc(scale * length);
        // Truncation can reach 0 on very thin images: 10000 x 1 with a maximum of 1000 scales the
        // height to 0.1, which is raised to 1.
        return std::max<uint32_t>(1, static_cast<uint32_t>(scaled));
    };
    return ScaledSize{side(width), side(height)};
}

std::u16string JoinRecognizedLines(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines) {
        if (!text.empty())
            text.push_back(u'\n');
        text += line;
    }
    return text;
}

std::u16string TrimTrailingWhiteSpace(std::u16string text) {
    const auto isSpace = [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
    };
    while (!text.empty() && isSpace(text.back())) text.pop_back();
    return text;
}

}  // namespace brevola::host

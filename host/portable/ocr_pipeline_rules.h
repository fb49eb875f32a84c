#pragma once
// The rules of the recognition pipeline that are plain arithmetic and text handling, kept apart
// from the Windows Runtime calls so that they are tested on any machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevola::host {

// The file APIs want backslashes; the app may send forward slashes.
std::u16string NormalizePathSeparators(std::u16string path);

struct ScaledSize {
    uint32_t width = 0;
    uint32_t height = 0;
    friend bool operator==(const ScaledSize&, const ScaledSize&) = default;
};

// The size an image is decoded at before recognition: nothing when both sides are within the
// engine's maximum, else both sides scaled by one factor (aspect kept), truncated, at least 1.
std::optional<ScaledSize> ScaledSizeForRecognition(uint32_t width, uint32_t height,
                                                   uint32_t maxDimension);

// The recognised lines in order, one "\n" between neighbours and none at the end.
std::u16string JoinRecognizedLines(const std::vector<std::u16string>& lines);

// System message texts end with a line break; callers want the bare sentence.
std::u16string TrimTrailingWhiteSpace(std::u16string text);

}  // namespace brevola::host

/*
 * Holds the accessibility settings as a plain value; the font scale is kept as given and limited
 * only when read through clampedFontScale(), so 2.0 stays stored but yields 1.5.
 */
#pragma once

#include <algorithm>
#include <optional>

namespace brevola {

// The accessibility settings ("a11y_font_scale", "a11y_bold_text", "a11y_larger_taps").
struct AccessibilityPrefs {
    double fontScale = 1.0;
    bool boldText = false;
    bool largerTapTargets = false;

    // Parameters run bold, scale, taps, while the braces follow the field order; reordering the
    // fields breaks this.
    AccessibilityPrefs copyWith(std::optional<bool> bold = std::nullopt,
                                std::optional<double> scale = std::nullopt,
                                std::optional<bool> largerTaps = std::nullopt) const {
        return {scale.value_or(fontScale), bold.value_or(boldText),
                largerTaps.value_or(largerTapTargets)};
    }

    // What the text scaling uses.
    double clampedFontScale() const { return std::clamp(fontScale, 0.85, 1.5); }

    friend bool operator==(const AccessibilityPrefs&, const AccessibilityPrefs&) = default;
};

}  // namespace brevola

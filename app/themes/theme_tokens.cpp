/*
 * Turns the theme inputs into a self-contained set of colours, sizes, fonts and a palette. build
 * fills the value once; the font methods then combine its stored family, text scale and bold
 * setting on each call. Role sizes are kept unscaled, so the scale is applied exactly once, in
 * text.
 */
#include "themes/theme_tokens.h"

#include <algorithm>
#include <cmath>

namespace brevola {
namespace {

// The Material 3 type scale in logical pixels, in the order of TextRole. Body large keeps the
// family's own style, whose size is the toolkit's default text size.
constexpr double kRolePx[kTextRoleCount] = {
    57, 45, 36,  // display
    32, 28, 24,  // headline
    22, 16, 14,  // title
    14, 14, 12,  // body
    14, 12, 11,  // label
};
constexpr double kDefaultTextPx = 14;

// Logical pixels are 1/96 inch, points 1/72: fractional sizes (13.5) survive as points.
constexpr double kPointsPerPixel = 0.75;

}  // namespace

QColor ThemeTokens::withAlpha(QColor colour, double opacity) {
    colour.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return colour;
}

QString ThemeTokens::iconFamily() {
    return QStringLiteral("Material Icons Round");
}

// A 14 px text at scale 1.5 becomes 14 * 1.5 * 0.75 = 15.75 points. Bold text raises lighter
// weights to 700 and leaves heavier ones alone: 400 becomes 700, 900 stays.
QFont ThemeTokens::text(double logicalPx, int weight) const {
    QFont f = _family;
    f.setPointSizeF(logicalPx * textScale * kPointsPerPixel);
    if (boldText)
        weight = std::max(weight, 700);
    f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    return f;
}

QFont ThemeTokens::font(TextRole role) const {
    return text(_rolePx[static_cast<int>(role)], 400);
}

QFont ThemeTokens::iconFont(int logicalPx) const {
    QFont f(iconFamily());
    // Qt accepts only pixel sizes above zero, so zero or a negative size becomes 1.
    f.setPixelSize(std::max(1, logicalPx));
    f.setStyleStrategy(QFont::NoFontMerging);  // a missing glyph must not come from a text font
    return f;
}

// Rounds to the nearest whole pixel, halves away from zero: 11 at scale 1.5 is 16.5 and gives 17.
int ThemeTokens::scaled(double logicalPx) const {
    return static_cast<int>(std::lround(logicalPx * textScale));
}

ThemeTokens ThemeTokens::build(const ThemeInputs& in, int version) {
    ThemeTokens t;
    t.version = version;
    t.primary = in.primary;
    t.fontColor = in.fontColor;
    t.background = in.background;
    t.altAppbar = in.altAppbar;
    // The alternative app bar swaps the pair: primary becomes the surface and the background
    // colour is drawn on it.
    t.appBarBackground = in.altAppbar ? in.primary : in.background;
    t.appBarForeground = in.altAppbar ? in.background : in.primary;
    t.selection = withAlpha(in.primary, 0.5);
    t.navigationIndicator = withAlpha(in.primary, 0.3);
    t.rangeSelection = withAlpha(in.primary, 0.2);
    t.scrim = QColor(0, 0, 0, 138);  // the toolkit's modal barrier (black at 54 %)
    t.shadow = withAlpha(in.primary, 0.4);
    t.tileOpacity = std::clamp(in.tileOpacity, 0.0, 1.0);

    // Scale, bold setting and family must be set before baseFont is made below, because text reads
    // all three.
    t.textScale = in.accessibility.clampedFontScale();
    t.boldText = in.accessibility.boldText;
    t.largerTaps = in.accessibility.largerTapTargets;
    if (t.largerTaps)
        t.tap = {.minimum = 48, .button = 56, .row = 64};

    t._family = in.family;
    std::copy(std::begin(kRolePx), std::end(kRolePx), std::begin(t._rolePx));
    // Replaces the table's 16 for body large, so that role and baseFont share the size 14.
    t._rolePx[static_cast<int>(TextRole::bodyLarge)] = kDefaultTextPx;
    t.baseFont = t.text(kDefaultTextPx, 400);

    QPalette& p = t.palette;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase,
                      QPalette::ToolTipBase}) {
        p.setColor(role, in.background);
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                      QPalette::ToolTipText, QPalette::Link, QPalette::BrightText}) {
        p.setColor(role, in.primary);
    }
    p.setColor(QPalette::PlaceholderText, withAlpha(in.primary, 0.6));
    // Reuses the translucent selection colour, so selected text can stay in primary and remain
    // readable over it.
    p.setColor(QPalette::Highlight, t.selection);
    p.setColor(QPalette::HighlightedText, in.primary);
    p.setColor(QPalette::Shadow, t.shadow);
    return t;
}

}  // namespace brevola

#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace brevola {

// Colours as the stores keep them: 32-bit ARGB integers or 8-digit hexadecimal ARGB texts.
class ColorExtensions {
public:
    // Each channel (0.0 to 1.0) times 255, rounded half away from zero: alpha in bits 24-31,
    // then red, green, blue.
    static quint32 getValue(const QColor& color);
    // Channel by channel from an ARGB integer.
    static QColor fromArgb(quint32 argb);
    // WCAG 2.0 contrast ratio, at least 1.
    static double contrastWith(const QColor& a, const QColor& b);
    // None for an absent, empty or non-hexadecimal text. The first "#" is dropped; more than
    // six digits are ARGB as they stand, six or fewer get alpha FF (short forms not expanded).
    static std::optional<QColor> fromHex(const std::optional<QString>& text);
};

// Hexadecimal digits of a colour without "#": 8 ARGB digits with alpha, else 6 RGB digits.
QString colorToHex(const QColor& color, bool enableAlpha = true);

}  // namespace brevola

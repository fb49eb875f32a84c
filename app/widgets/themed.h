#pragma once
// Colour helpers of the shared controls, beside the theme binding they all use.

#include "themes/themes.h"
#include "widgets/theme_binding.h"

#include <QString>

namespace brevola {

// The colour at an opacity (0..1), for colours a host passes in.
inline QColor faded(const QColor& colour, double opacity) {
    return ThemeTokens::withAlpha(colour, opacity);
}

// "rgba(r,g,b,a)" for the few style sheets that colour a toolkit control.
inline QString cssColour(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alphaF(), 0, 'f', 3);
}

}  // namespace brevola

#pragma once
// The glyph of a rounded Material icon by its name, for the screens' icon labels and painted
// icons. An unknown name gives the empty text (nothing is drawn).

#include "widgets/material_icons.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringView>

namespace brevola {

inline QString glyph(QStringView name) {
    const std::optional<char32_t> code = materialIconCodePoint(name);
    return code ? iconText(*code) : QString();
}

// The glyph drawn as an icon of `px` logical pixels in a colour (for buttons with a text).
QIcon glyphIcon(QStringView name, int px, const QColor& colour);

}  // namespace brevola

#pragma once
// The glyphs of the events screens: an event type's icon from the shared map (a cake when
// the map has none that the icon font knows), and glyphs by name.

#include "models/event_type.h"
#include "views/common/view_icons.h"

#include <QString>

namespace brevola {

inline QString typeGlyph(EventType type) {
    QString name = typeIcons().value(type, QStringLiteral("cake"));
    if (!materialIconCodePoint(name) && name.endsWith(QLatin1String("_outlined")))
        name.chop(int(sizeof("_outlined") - 1));
    const QString text = glyph(name);
    return text.isEmpty() ? glyph(u"cake") : text;
}

inline char16_t glyphCode(QStringView name) {
    return static_cast<char16_t>(materialIconCodePoint(name).value_or(0));
}

}  // namespace brevola

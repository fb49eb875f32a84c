#pragma once
// The few colours of the shared controls that are not theme colours: the error line of the
// AI prompt is drawn in the toolkit's red whatever the theme.

#include <QColor>

namespace brevola::controlPalette {

inline QColor errorText() {
    return QColor::fromRgb(0xE57373);
}  // red, shade 300
inline QColor errorFill() {
    return QColor::fromRgba(0x26F44336);
}  // red at 15 %

}  // namespace brevola::controlPalette

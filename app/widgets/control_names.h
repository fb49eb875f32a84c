#pragma once
// Accessible names (and tooltips) of icon-only controls that the text catalogue has no text
// for. The catalogue's key set is fixed, so these are English in every language.

#include <QString>

namespace brevola::controlNames {

inline QString microphone() {
    return QStringLiteral("Voice input");
}
inline QString stopListening() {
    return QStringLiteral("Stop voice input");
}
inline QString search() {
    return QStringLiteral("Search");
}
inline QString closeSearch() {
    return QStringLiteral("Close search");
}
inline QString previous() {
    return QStringLiteral("Previous");
}
inline QString next() {
    return QStringLiteral("Next");
}
inline QString hueRing() {
    return QStringLiteral("Hue");
}
inline QString saturationValue() {
    return QStringLiteral("Saturation and brightness");
}
inline QString hexColour() {
    return QStringLiteral("Hex colour");
}
inline QString day() {
    return QStringLiteral("Day");
}
inline QString hour() {
    return QStringLiteral("Hour");
}
inline QString minute() {
    return QStringLiteral("Minute");
}
inline QString dayPeriod() {
    return QStringLiteral("AM or PM");
}
inline QString ok() {
    return QStringLiteral("OK");
}
inline QString reorderHint() {
    return QStringLiteral("Long-press a row to move it, or Ctrl+Up and Ctrl+Down");
}

}  // namespace brevola::controlNames

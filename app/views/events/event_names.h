#pragma once
// Accessible names of the events screens' controls that the text catalogue has no text for
// (its key set is fixed), English in every language, as the frame's own.

#include <QString>

namespace brevola::eventNames {

inline QString newEvent() {
    return QStringLiteral("New event");
}
inline QString weekCardHelp() {
    return QStringLiteral(
        "Enter opens the event, Delete deletes it, Alt+Left and Alt+Right move it a day");
}
inline QString back() {
    return QStringLiteral("Back");
}
inline QString clearSearch() {
    return QStringLiteral("Clear search");
}
inline QString clearSelection() {
    return QStringLiteral("Clear selection");
}
inline QString moreActions() {
    return QStringLiteral("More actions");
}

}  // namespace brevola::eventNames

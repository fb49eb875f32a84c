#pragma once
// Accessible names (and tooltips) of the frame's icon-only controls that the text catalogue
// has no text for. The catalogue's key set is fixed, so these are English in every language.

#include <QString>

namespace brevola::frameNames {

inline QString openDrawer() {
    return QStringLiteral("Open navigation menu");
}
inline QString closeDrawer() {
    return QStringLiteral("Close navigation menu");
}
inline QString newTask() {
    return QStringLiteral("New task");
}
inline QString done() {
    return QStringLiteral("Done");
}
inline QString expandRow() {
    return QStringLiteral("Show details");
}
inline QString collapseRow() {
    return QStringLiteral("Hide details");
}
inline QString taskListHelp() {
    return QStringLiteral(
        "Space ticks the task, Enter opens it, Left and Right move between its "
        "buttons");
}
inline QString expandCalendar() {
    return QStringLiteral("Show calendar");
}
inline QString collapseCalendar() {
    return QStringLiteral("Hide calendar");
}
inline QString removeImage() {
    return QStringLiteral("Remove image");
}
inline QString deleteStep() {
    return QStringLiteral("Delete step");
}
inline QString facebook() {
    return QStringLiteral("Facebook");
}
inline QString instagram() {
    return QStringLiteral("Instagram");
}
inline QString tiktok() {
    return QStringLiteral("TikTok");
}
inline QString linkedin() {
    return QStringLiteral("LinkedIn");
}
inline QString x() {
    return QStringLiteral("X");
}
inline QString pageIndicator() {
    return QStringLiteral("Page");
}

}  // namespace brevola::frameNames

#pragma once
// Accessible names (and tooltips) of the categories screens' icon-only controls that the text
// catalogue has no text for (its key set is fixed: English in every language).

#include <QString>

namespace brevola::categoryNames {

inline QString rowMenu() {
    return QStringLiteral("Category options");
}
inline QString rowHelp() {
    return QStringLiteral(
        "Enter opens the category, Right and then Enter opens its options, Ctrl+Up and "
        "Ctrl+Down move it");
}
inline QString newCategory() {
    return QStringLiteral("New category");
}
inline QString chooseIcon() {
    return QStringLiteral("Choose icon");
}
inline QString icons() {
    return QStringLiteral("Icons");
}
inline QString previousKind() {
    return QStringLiteral("Previous kind");
}
inline QString nextKind() {
    return QStringLiteral("Next kind");
}
inline QString addItem() {
    return QStringLiteral("Add");
}

}  // namespace brevola::categoryNames

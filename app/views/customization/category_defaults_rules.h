#pragma once
// What the per-category defaults pages show of an entry, without widgets: the chips of a
// row, their labels, the editor's repeat label and the repeat texts the editor can hold.

#include "models/category_defaults_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace brevola {

struct DefaultChip {
    QString icon;  // a Material icon name
    QString label;
    friend bool operator==(const DefaultChip&, const DefaultChip&) = default;
};

// 0 "At time", 15 "15 minutes", 60 "1 hour", anything else "1 day".
QString reminderShort(int minutes);
// "R1;f=D" "Daily", "R1;f=W" "Weekly", anything else "Monthly".
QString repeatShort(const QString& pattern);
// The editor's repeat label: none "None", else repeatShort.
QString repeatLabel(const std::optional<QString>& pattern);
// Favourite, notifications (only when on), reminder, repeat; none without an entry.
QList<DefaultChip> defaultChips(const std::optional<CategoryDefaultsModel>& defaults);
// The stored repeat text as one of the editor's three rules ("R1;f=D", "R1;f=W", "R1;f=M"),
// none for anything else (a blank or unreadable text, intervals, days, yearly rules ...).
std::optional<QString> normalizeRepeat(const std::optional<QString>& text);

}  // namespace brevola

/*
 * Turns the stored defaults of a category into chips and labels, and narrows a stored repeat text
 * to the rules the editor can hold. defaultChips gets its reminder and repeat labels from
 * reminderShort and repeatShort. The texts are read from the current language at the time of the
 * call, so finished chips have to be built again after a language change.
 */
#include "views/customization/category_defaults_rules.h"

#include "generated/current_texts.h"
#include "models/repeat_rule.h"

namespace brevola {

QString reminderShort(int minutes) {
    const S s = currentTexts();
    switch (minutes) {
        case 0:
            return s.reminderAtTime();
        case 15:
            return s.reminder15min();
        case 60:
            return s.reminder1hour();
        default:
            return s.reminder1day();
    }
}

QString repeatShort(const QString& pattern) {
    const S s = currentTexts();
    if (pattern == QLatin1String("R1;f=D"))
        return s.repeatDaily();
    if (pattern == QLatin1String("R1;f=W"))
        return s.repeatWeekly();
    return s.repeatMonthly();
}

QString repeatLabel(const std::optional<QString>& pattern) {
    return pattern ? repeatShort(*pattern) : currentTexts().repeatNone();
}

// For priority, reminder and repeat the presence of a value decides, not the value itself: a
// reminder of 0 minutes still gives a chip, with the at-time label. Notifications need a stored
// true; unset and false both give none.
QList<DefaultChip> defaultChips(const std::optional<CategoryDefaultsModel>& defaults) {
    QList<DefaultChip> chips;
    if (!defaults || defaults->isEmpty())
        return chips;
    const S s = currentTexts();
    if (defaults->defaultPriority)
        chips.append({QStringLiteral("star"), s.sectionFavorite()});
    if (defaults->notificationsOn.value_or(false))
        chips.append({QStringLiteral("notifications"), s.defaultNotifications()});
    if (defaults->defaultReminderMinutes)
        chips.append(
            {QStringLiteral("schedule"), reminderShort(*defaults->defaultReminderMinutes)});
    if (defaults->defaultRepeatPattern)
        chips.append({QStringLiteral("repeat"), repeatShort(*defaults->defaultRepeatPattern)});
    return chips;
}

std::optional<QString> normalizeRepeat(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const std::optional<RepeatRule> rule = RepeatRule::parse(*text);
    if (!rule)
        return std::nullopt;
    // The comparison uses the text as serialize writes it, not as it was stored, so the result
    // matches the exact strings repeatShort compares with.
    const QString written = rule->serialize();
    if (written == QLatin1String("R1;f=D") || written == QLatin1String("R1;f=W") ||
        written == QLatin1String("R1;f=M"))
        return written;
    return std::nullopt;
}

}  // namespace brevola

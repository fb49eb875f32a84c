/*
 * Maps event kinds to text and icon names, and stored numbers back to kinds; an unknown number
 * gives an empty optional, which the caller has to judge.
 */
#include "models/event_type.h"

namespace brevola {

QString eventTypeText(EventType type) {
    switch (type) {
        case EventType::birthday:
            return QStringLiteral("EventType.birthday");
        case EventType::event:
            return QStringLiteral("EventType.event");
        case EventType::meeting:
            return QStringLiteral("EventType.meeting");
        case EventType::task:
            return QStringLiteral("EventType.task");
    }
    return {};
}

std::optional<EventType> eventTypeFromIndex(qint64 index) {
    // Tested on the full 64-bit value before the cast, so a huge index cannot be narrowed into a
    // valid one. kEventTypeCount has to grow with the enum.
    if (index < 0 || index >= kEventTypeCount)
        return std::nullopt;
    return static_cast<EventType>(index);
}

const QMap<EventType, QString>& typeIcons() {
    static const QMap<EventType, QString> icons{
        {EventType::birthday, QStringLiteral("cake")},
        {EventType::event, QStringLiteral("event_note_outlined")},
        {EventType::meeting, QStringLiteral("group")},
        {EventType::task, QStringLiteral("task_alt")},
    };
    return icons;
}

}  // namespace brevola

#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace brevola {

// The kind of an event, stored as its index.
enum class EventType { birthday = 0, event = 1, meeting = 2, task = 3 };

inline constexpr int kEventTypeCount = 4;

// "EventType." + the member name.
QString eventTypeText(EventType type);
// The kind of a stored index; none outside 0 to 3.
std::optional<EventType> eventTypeFromIndex(qint64 index);

// Material icon name of each kind.
const QMap<EventType, QString>& typeIcons();

}  // namespace brevola

#pragma once
// Closes the navigator route that shows a widget (a sheet or dialog closing itself), with a
// value; false when no navigator holds such a route any more.

#include <QVariant>

#include <optional>

class QWidget;

namespace brevola {

bool closeOwnRoute(QWidget* content, std::optional<QVariant> value = std::nullopt);

}  // namespace brevola

#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace brevola {

// The 50 category icon keys with their Material icon names, in their fixed order; the first,
// "default", is what every reader takes when a category has no key.
const QList<QPair<QString, QString>>& activityIcons();
// The icon name of a key; none for an unknown key.
std::optional<QString> activityIcon(const QString& key);
QString defaultActivityIconKey();

}  // namespace brevola

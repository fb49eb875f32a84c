#pragma once
// One line on the debug console, secrets masked (every console line of the app goes
// through here). Tests read the lines through a Qt message handler.

#include <QString>

namespace brevola {

void debugPrint(const QString& line);

}  // namespace brevola

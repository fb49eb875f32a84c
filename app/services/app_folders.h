#pragma once
// The folders the services keep their files in. Tests and the start-up benchmark point them
// elsewhere through the environment (XDG_DATA_HOME) or the services' own seams.

#include <QString>

namespace brevola {

// The application-support folder (created when missing).
QString applicationSupportFolder();

}  // namespace brevola

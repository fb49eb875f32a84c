#pragma once
// The rounded Material icon font, installed by the build into "fonts" under the host's data
// folder (beside app.so) and loaded into the application's font database.

#include <QString>

namespace brevola {

inline constexpr const char* kIconFontFile = "fonts/MaterialIconsRound.woff";

// The data folder of the running program: "data" beside the executable.
QString defaultDataFolder();
// Loads the font from the data folder once; true when its family is available afterwards.
// A missing or unreadable file prints one line and the icons draw as empty boxes.
bool loadIconFont(const QString& dataFolder = defaultDataFolder());

}  // namespace brevola

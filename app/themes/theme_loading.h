#pragma once
// Puts the stored appearance settings into the theme state at start-up and converts the
// settings of installations from before the current default colours.

#include <QCoro/QCoroTask>

#include <memory>

namespace brevola {

class SharedPreferencesService;

// Each sets one colour from its preference (the built-in colour when absent), then bumps.
void loadFontColors(SharedPreferencesService& prefs);
void loadColors(SharedPreferencesService& prefs);
void loadBackGroudColor(SharedPreferencesService& prefs);
// useAltAppbar from "alt_app_bar" (false when absent); no bump.
void loadAppBarType(SharedPreferencesService& prefs);
// Once, while "theme_defaults_version" is absent: an installation past its first run gets the
// older defaults where nothing is stored; then the version becomes 2.
QCoro::Task<void> migrateLegacyThemeDefaults(std::shared_ptr<SharedPreferencesService> prefs);

// The start-up step "theme": the four loaders above in their order.
QCoro::Task<void> loadThemeState(std::shared_ptr<SharedPreferencesService> prefs);

}  // namespace brevola

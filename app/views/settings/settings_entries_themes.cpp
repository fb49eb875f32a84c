/*
 * Forwards requests from the settings rows to the theme editor and the theme generator, moving the
 * optional theme or the callback along unchanged.
 */
#include "views/settings/settings_entries.h"
#include "views/theme_editor/create_theme_page.h"
#include "views/theme_editor/generate_theme.h"

namespace brevola {

void showCreateThemePage(QWidget* context, std::optional<ThemeModel> editTheme) {
    CreateThemePage::show(context, std::move(editTheme));
}

void showGenerateTheme(QWidget* context, std::function<void(const ThemeModel&)> apply) {
    GenerateTheme::show(context, std::move(apply));
}

}  // namespace brevola

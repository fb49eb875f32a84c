#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "views/common/later_page.h"
#include "views/settings/settings_entries.h"

namespace brevola {

void showCreateThemePage(QWidget* context, std::optional<ThemeModel> editTheme) {
    Q_UNUSED(editTheme);
    if (Navigator* nav = Navigator::of(context))
        nav->open(new LaterPage(QStringLiteral("createThemePage"),
                                [] { return currentTexts().createTheme(); }));
}

void showGenerateTheme(QWidget* context, std::function<void(const ThemeModel&)> apply) {
    Q_UNUSED(apply);
    if (Navigator* nav = Navigator::of(context))
        nav->open(new LaterPage(QStringLiteral("generateTheme"),
                                [] { return currentTexts().generateThemeWithAI(); }));
}

}  // namespace brevola

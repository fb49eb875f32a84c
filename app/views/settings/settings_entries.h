#pragma once
// The entry points of the pages and sheets that the settings page opens. Each family lives in
// its own file: settings_entries_themes.cpp (theme editor and AI theme generator) and
// settings_entries_custom.cpp (editor forms, per-category defaults, default category, start
// screen, accessibility).

#include "models/theme_model.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace brevola {

// Pushes the theme editor for a new theme, or for `editTheme`; returns at once.
void showCreateThemePage(QWidget* context, std::optional<ThemeModel> editTheme = std::nullopt);
// Opens the AI theme generator; `apply` runs with the theme the user takes.
void showGenerateTheme(QWidget* context, std::function<void(const ThemeModel&)> apply);

// Each pushes or opens its page or sheet over the context's navigator.
void showModalCustomizationPage(QWidget* context);
void showCategoryDefaultsPage(QWidget* context);
void showDefaultCategorySheet(QWidget* context);
void showStartScreenSheet(QWidget* context);
void showAccessibilityPage(QWidget* context);
// The label of a start tab value (1 favourites, 2 completed, 3 calendar, else all tasks).
QString describeStartScreen(int value);

}  // namespace brevola

#pragma once
// Everything a screen draws with, for one theme version: the colours and their alpha
// variants, radii, spacing, icon and tap-target sizes, and one font per text role already
// scaled by the clamped text scale and made bold by the bold-text setting. Pages and
// controls take every colour, size and font from here; they hold no literals of their own.
// A value: copies are cheap and a page keeps the one it was last themed with.

#include "models/accessibility_prefs.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

namespace brevola {

enum class TextRole {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};
inline constexpr int kTextRoleCount = 15;

// What the tokens are built from: the theme state's colours, the chosen family and the
// accessibility settings at one moment.
struct ThemeInputs {
    QColor primary;
    QColor fontColor;
    QColor background;
    QFont family;  // the style of the preferred family (a plain style when it is missing)
    AccessibilityPrefs accessibility;
    bool altAppbar = false;
    double tileOpacity = 1.0;  // the preference "opacity", for tiles over the background
};

struct ThemeTokens {
    // ---- colours
    int version = 0;
    QColor primary;
    QColor fontColor;   // text and icons on primary surfaces
    QColor background;  // screens, sheets, dialogs, pickers
    QColor appBarBackground;
    QColor appBarForeground;
    QColor selection;            // primary at 50 %
    QColor navigationIndicator;  // primary at 30 %
    QColor rangeSelection;       // primary at 20 %
    QColor scrim;                // behind modal routes
    QColor shadow;               // primary at 40 %: the lifted cards' shade
    double tileOpacity = 1.0;
    bool altAppbar = false;

    // primary, fontColor and background at an opacity (0..1).
    static QColor withAlpha(QColor colour, double opacity);
    QColor primaryAt(double opacity) const { return withAlpha(primary, opacity); }
    QColor fontColorAt(double opacity) const { return withAlpha(fontColor, opacity); }
    QColor backgroundAt(double opacity) const { return withAlpha(background, opacity); }

    // ---- shapes and sizes, in logical pixels
    struct Radii {
        int small = 8;
        int medium = 10;  // icon boxes, tiles, buttons
        int card = 12;    // list and note cards
        int task = 15;    // task cards
        int large = 16;   // snackbar, sheets' inner cards
        int sheet = 24;   // the top corners of editor sheets
        int dialog = 28;  // dialogs
        int full = 999;   // pills and circles
    } radius;
    struct Spacing {
        int xxs = 2;
        int xs = 4;
        int s = 8;
        int m = 12;
        int l = 16;
        int xl = 24;
        int xxl = 32;
    } space;
    struct IconSizes {
        int small = 18;
        int medium = 20;
        int standard = 24;
        int large = 32;
    } icon;
    // The smallest side of anything that takes a tap; larger with "a11y_larger_taps".
    struct TapTargets {
        int minimum = 40;  // icon buttons, chips, chevrons
        int button = 48;   // text buttons and rows
        int row = 56;      // list rows and tiles
    } tap;
    // Durations of the theme's motion, in milliseconds.
    struct Motion {
        int themeChange = 200;
        int hero = 300;
        int route = 250;
        int sheet = 250;
    } motion;

    // ---- text
    double textScale = 1.0;  // the clamped font scale (0.85 to 1.5)
    bool boldText = false;
    bool largerTaps = false;
    QFont baseFont;  // the chosen family at the body size, scaled (what the root sets)

    // The font of a role of the type scale, scaled and, with bold text, bold.
    QFont font(TextRole role) const;
    // A font at a size the screens name themselves (logical pixels) and a weight
    // (100..900), scaled and emboldened like the roles.
    QFont text(double logicalPx, int weight = 400) const;
    // The rounded icon font at a size in logical pixels (icons do not follow the text scale).
    QFont iconFont(int logicalPx) const;
    // A size that follows the text scale (for boxes that must hold a line of text).
    int scaled(double logicalPx) const;

    QPalette palette;  // the widgets' palette from the colours above

    // Builds the tokens from the state at one moment.
    static ThemeTokens build(const ThemeInputs& inputs, int version);

    // The family name of the rounded icon font.
    static QString iconFamily();

private:
    QFont _family;
    double _rolePx[kTextRoleCount] = {};
};

}  // namespace brevola

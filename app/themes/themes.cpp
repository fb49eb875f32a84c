/*
 * Builds theme tokens from three process-wide colours and the stored preferences, and picks text
 * colours that stay readable on a given background. The usual path is a colour write, then bump(),
 * which raises the version; theme() reads colours and preferences afresh and stamps the result
 * with that version. tokens() does not build anything: it returns what was last published to the
 * tokens notifier, which starts out with the built-in colours.
 */
#include "themes/themes.h"

#include "helpers/color_extensions.h"
#include "services/shared_preferences_service.h"

#include <QFontDatabase>

namespace brevola {
namespace {

// Before the root has built anything: the built-in colours, a plain style, no settings.
ThemeTokens builtInTokens() {
    ThemeInputs in;
    in.primary = Themes::kDefaultPrimary;
    in.fontColor = Themes::kDefaultFontColor;
    in.background = Themes::kDefaultBackground;
    return ThemeTokens::build(in, 0);
}

}  // namespace

ThemeVersionNotifier& Themes::versionNotifier() {
    static ThemeVersionNotifier notifier;
    return notifier;
}

double Themes::contrast(const QColor& a, const QColor& b) {
    return ColorExtensions::contrastWith(a, b);
}

QColor Themes::readableOn(const QColor& background) {
    // At a ratio of 4.5 primary is taken at once, even if another colour would contrast more.
    // Below that the highest ratio wins, tried in the order fontColor, background, primary: with
    // 2.0, 3.0 and 3.0 the background colour is returned.
    if (contrast(primary, background) >= 4.5)
        return primary;
    QColor best = fontColor;
    double bestContrast = contrast(fontColor, background);
    for (const QColor& c : {backGroundprimary, primary}) {
        const double k = contrast(c, background);
        if (k > bestContrast) {  // on equal contrast the earlier one wins
            best = c;
            bestContrast = k;
        }
    }
    return best;
}

QFont getFontFamily(SharedPreferencesService& prefs) {
    QString family = QStringLiteral("Manrope");
    try {
        if (auto stored = prefs.fontFamily())
            family = *stored;
    } catch (const std::exception&) {
        // A failed read ends here with the plain style; the default family is used only when the
        // store answers without a value.
        return QFont();
    }
    if (!QFontDatabase::hasFamily(family))
        return QFont();
    QFont font(family);
    return font;
}

QFont getFontFamily() {
    return getFontFamily(prefs());
}

ThemeInputs Themes::inputs(SharedPreferencesService& prefs) {
    ThemeInputs in;
    in.primary = primary;
    in.fontColor = fontColor;
    in.background = backGroundprimary;
    in.family = getFontFamily(prefs);
    in.altAppbar = useAltAppbar.value_or(false);
    // Each read has its own handler, so a failure in one still lets the other deliver its stored
    // value.
    try {
        in.accessibility = prefs.accessibilityPrefs();
    } catch (const std::exception&) {
        in.accessibility = {};
    }
    try {
        in.tileOpacity = prefs.opacity();
    } catch (const std::exception&) {
        in.tileOpacity = 1.0;
    }
    return in;
}

ThemeTokens Themes::theme(SharedPreferencesService& prefs) {
    return ThemeTokens::build(inputs(prefs), versionNotifier().value());
}

ThemeTokens Themes::theme() {
    return theme(prefs());
}

ThemeTokensNotifier& Themes::tokensNotifier() {
    // Allocated once and not deleted, so code that runs during static destruction can still reach
    // it. The first tokens are published before the reference is handed out, so current() has
    // built-in tokens from the start.
    static ThemeTokensNotifier* notifier = [] {
        auto* n = new ThemeTokensNotifier;
        n->publish(builtInTokens());
        return n;
    }();
    return *notifier;
}

void Themes::resetForTests() {
    primary = kDefaultPrimary;
    fontColor = kDefaultFontColor;
    backGroundprimary = kDefaultBackground;
    // Sets the counter to 0 without a signal; the publish at the end is what tells listeners, with
    // tokens of version 0 to match.
    versionNotifier().resetForTests();
    useAltAppbar.reset();
    tokensNotifier().publish(builtInTokens());
}

}  // namespace brevola

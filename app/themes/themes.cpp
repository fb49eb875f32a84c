#include "themes/themes.h"

#include "helpers/color_extensions.h"
#include "services/shared_preferences_service.h"

#include <QFontDatabase>

namespace brevola {
namespace {

QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// The Material 3 type scale in pixels; body large keeps the family's own style.
const std::map<TextRole, int>& typeScale() {
    static const std::map<TextRole, int> scale = {
        {TextRole::displayLarge, 57},   {TextRole::displayMedium, 45},
        {TextRole::displaySmall, 36},   {TextRole::headlineLarge, 32},
        {TextRole::headlineMedium, 28}, {TextRole::headlineSmall, 24},
        {TextRole::titleLarge, 22},     {TextRole::titleMedium, 16},
        {TextRole::titleSmall, 14},     {TextRole::bodyMedium, 14},
        {TextRole::bodySmall, 12},      {TextRole::labelLarge, 14},
        {TextRole::labelMedium, 12},    {TextRole::labelSmall, 11},
    };
    return scale;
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

AppTheme Themes::theme(SharedPreferencesService& prefs) {
    AppTheme t;
    t.primary = primary;
    t.fontColor = fontColor;
    t.background = backGroundprimary;
    t.font = getFontFamily(prefs);
    for (const auto& [role, px] : typeScale()) {
        QFont f = t.font;
        f.setPixelSize(px);
        t.textStyles[role] = f;
    }
    t.textStyles[TextRole::bodyLarge] = t.font;
    t.selection = withAlpha(primary, 0.5);
    t.navigationIndicator = withAlpha(primary, 0.3);
    t.dateRangeSelection = withAlpha(primary, 0.2);
    try {
        t.comfortableDensity = prefs.a11yLargerTaps();
    } catch (const std::exception&) {
        t.comfortableDensity = false;
    }

    QPalette& p = t.palette;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase,
                      QPalette::ToolTipBase}) {
        p.setColor(role, backGroundprimary);
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                      QPalette::ToolTipText, QPalette::PlaceholderText, QPalette::Link}) {
        p.setColor(role, primary);
    }
    p.setColor(QPalette::Highlight, t.selection);
    p.setColor(QPalette::HighlightedText, primary);

    const QString prim = primary.name(QColor::HexArgb);
    t.styleSheet = QStringLiteral(
                       "QScrollBar::handle { background: %1; border-radius: 3px; }"
                       "QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"] { color: transparent; }")
                       .arg(prim);
    return t;
}

AppTheme Themes::theme() {
    return theme(prefs());
}

void Themes::resetForTests() {
    primary = kDefaultPrimary;
    fontColor = kDefaultFontColor;
    backGroundprimary = kDefaultBackground;
    versionNotifier().resetForTests();
    useAltAppbar.reset();
}

}  // namespace brevola

/*
 * Copies stored appearance preferences into the global theme state, with built-in values where
 * nothing is stored. The migration may write colours first, so at start-up it has to finish before
 * the colours are read.
 */
#include "themes/theme_loading.h"

#include "helpers/color_extensions.h"
#include "services/shared_preferences_service.h"
#include "themes/themes.h"

namespace brevola {
namespace {

// Colours are stored as 64-bit integers because an opaque ARGB value such as 0xFF4B73C3
// (4283134915) exceeds the signed 32-bit range; the cast keeps the low 32 bits.
QColor storedOr(std::optional<qint64> argb, const QColor& fallback) {
    if (!argb)
        return fallback;
    return ColorExtensions::fromArgb(static_cast<quint32>(*argb));
}

}  // namespace

void loadFontColors(SharedPreferencesService& prefs) {
    Themes::fontColor = storedOr(prefs.fontColor(), Themes::kDefaultFontColor);
    Themes::bump();
}

void loadColors(SharedPreferencesService& prefs) {
    Themes::primary = storedOr(prefs.primaryColor(), Themes::kDefaultPrimary);
    Themes::bump();
}

void loadBackGroudColor(SharedPreferencesService& prefs) {
    Themes::backGroundprimary = storedOr(prefs.backgroundColor(), Themes::kDefaultBackground);
    Themes::bump();
}

void loadAppBarType(SharedPreferencesService& prefs) {
    useAltAppbar = prefs.altAppbar().value_or(false);
}

QCoro::Task<void> migrateLegacyThemeDefaults(std::shared_ptr<SharedPreferencesService> prefs) {
    if (prefs->themeDefaultsVersion())
        co_return;
    // A first run skips the older defaults but still gets the version below, so a later start does
    // not mistake it for an old installation.
    if (!prefs->firstTimeOpenTheApp()) {
        if (!prefs->containsKey(QLatin1String(prefkeys::primaryColor))) {
            auto w = prefs->setPrimaryColor(0xFF4B73C3);
            co_await std::move(w);
        }
        if (!prefs->containsKey(QLatin1String(prefkeys::fontColor))) {
            auto w = prefs->setFontColor(0xFFFFFFFF);
            co_await std::move(w);
        }
        if (!prefs->containsKey(QLatin1String(prefkeys::backgroundColor))) {
            auto w = prefs->setBackgroundColor(0xFFFFFFFF);
            co_await std::move(w);
        }
        if (!prefs->containsKey(QLatin1String(prefkeys::fontFamily))) {
            auto w = prefs->setFontFamily(QStringLiteral("Roboto"));
            co_await std::move(w);
        }
    }
    // Written last: if a write above fails, the version stays absent and the next start tries
    // again, with the containsKey checks preserving whatever is already stored.
    auto done = prefs->setThemeDefaultsVersion();
    co_await std::move(done);
}

QCoro::Task<void> loadThemeState(std::shared_ptr<SharedPreferencesService> prefs) {
    loadAppBarType(*prefs);
    auto migrating = migrateLegacyThemeDefaults(prefs);
    co_await std::move(migrating);
    loadFontColors(*prefs);
    loadColors(*prefs);
    loadBackGroudColor(*prefs);
}

}  // namespace brevola

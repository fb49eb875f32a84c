// The settings page's theme and background operations: the saved-themes and default-themes
// sheets, the apply of a generated theme, and the background image's pick, fit and delete.

#include "views/settings/settings_page.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "generated/current_texts.h"
#include "helpers/color_extensions.h"
#include "services/analytics/analytics_service.h"
#include "services/database/themes_database.h"
#include "services/images/image_storage.h"
#include "services/images/pick_and_crop_image.h"
#include "services/remote_config/remote_config_service.h"
#include "services/share/deep_link_service.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "themes/background_image.h"
#include "themes/themes.h"
#include "view_models/notifiers/theme_notifier.h"
#include "views/common/later_page.h"
#include "views/common/view_icons.h"
#include "views/settings/components/live_tile.h"
#include "views/settings/components/settings_parts.h"
#include "views/settings/components/theme_sheets.h"
#include "views/settings/settings_entries.h"
#include "views/share_preview/share_preview_modal.h"
#include "views/theme_editor/phone_widget.h"
#include "widgets/generic_dialog.h"
#include "widgets/share_position_origin.h"

#include <QDateTime>

namespace brevola {

namespace {

// The 64-bit type leaves room for opaque colours: 0xFF2196F3 is 4280391411, above the 2147483647 a
// signed 32-bit integer can hold.
qint64 argb(const QColor& colour) {
    return static_cast<qint64>(ColorExtensions::getValue(colour));
}

// The live colours, each followed by a bump, as the two sheets and the generator apply them.
void setLiveColours(const ThemeModel& theme) {
    // Code that reads the colours right after the first bump sees the new primary with the old
    // background and font colour. The set is complete only at the last bump.
    Themes::primary = theme.primaryColor;
    Themes::bump();
    Themes::backGroundprimary = theme.background;
    Themes::bump();
    Themes::fontColor = theme.fontColor;
    Themes::bump();
}

// The three colour writes, started and not awaited.
void saveColours(const std::shared_ptr<SharedPreferencesService>& prefs, const ThemeModel& theme) {
    // The pointer is used without a check here and in the apply functions, so callers must pass
    // preferences that exist. The order in which the three writes finish is not fixed.
    async::fireAndForget(prefs->setPrimaryColor(argb(theme.primaryColor)));
    async::fireAndForget(prefs->setFontColor(argb(theme.fontColor)));
    async::fireAndForget(prefs->setBackgroundColor(argb(theme.background)));
}

// The settings rows take an icon as a character code, while the dialog wants a MaterialIcon; this
// converts one to the other.
MaterialIcon iconOf(QStringView name) {
    return static_cast<MaterialIcon>(settingsIcon(name));
}

}  // namespace

// -- Saved themes

QCoro::Task<void> applySavedTheme(QPointer<QWidget> sheet,
                                  std::shared_ptr<SharedPreferencesService> prefs,
                                  ThemeModel theme) {
    // The live colours change first, so the new look shows before any write has finished. Opacity,
    // app bar and font are then stored one after another.
    setLiveColours(theme);
    saveColours(prefs, theme);
    auto opacity = prefs->setOpacity(theme.opacity);
    co_await std::move(opacity);
    auto appbar = prefs->setAppbar(theme.alternativeAppbar);
    co_await std::move(appbar);
    // A saved theme without a font family leaves the stored family as it is, unlike
    // applyDefaultTheme(), which writes a fallback.
    if (theme.fontFamily) {
        auto family = prefs->setFontFamily(*theme.fontFamily);
        co_await std::move(family);
    }
    // The bumps in setLiveColours() came before the opacity, app bar and font were stored, so one
    // more is needed once those values are in place.
    Themes::bump();
    // The sheet may have been closed during the writes, in which case the pointer is null and
    // there is nothing left to close.
    if (sheet)
        closeRouteOf(sheet);
}

QCoro::Task<void> applyDefaultTheme(QPointer<QWidget> sheet,
                                    std::shared_ptr<SharedPreferencesService> prefs,
                                    ThemeModel theme) {
    setLiveColours(theme);
    saveColours(prefs, theme);
    auto opacity = prefs->setOpacity(theme.opacity);
    co_await std::move(opacity);
    // Built-in themes turn the alternative app bar off, whatever the model itself says, so a
    // setting left by a saved theme does not carry over.
    auto appbar = prefs->setAppbar(false);
    co_await std::move(appbar);
    // Written even when the theme names no family; otherwise the font of the previously applied
    // theme would stay in use.
    auto family = prefs->setFontFamily(theme.fontFamily.value_or(QStringLiteral("Manrope")));
    co_await std::move(family);
    Themes::bump();
    if (sheet)
        closeRouteOf(sheet);
}

QCoro::Task<void> reorderSavedThemes(QPointer<AppScope> scope, QList<ThemeModel> themes,
                                     int oldIndex, int newIndex) {
    // A bad start index ends the call before anything is written or reloaded.
    if (oldIndex < 0 || oldIndex >= themes.size())
        co_return;
    const ThemeModel moved = themes.takeAt(oldIndex);
    // The target was counted with the theme still in the list, so a move down loses one place
    // after the removal. With A, B, C, D, moving 0 to 3 inserts at 2 and gives B, C, A, D; moving
    // 3 to 1 stays at 1 and gives A, D, B, C. Moving 0 to 4, past the end, inserts at 3 and puts A
    // last.
    const int at = std::clamp(oldIndex < newIndex ? newIndex - 1 : newIndex, 0,
                              static_cast<int>(themes.size()));
    themes.insert(at, moved);
    auto writing = ThemesDatabase::reorder(themes);
    co_await std::move(writing);
    // The new order is already written at this point. If the scope has gone, only the reload that
    // brings the notifier up to date is skipped.
    if (!scope)
        co_return;
    auto loading = scope->themes().loadthemes();
    co_await std::move(loading);
}

void SettingsPage::gotoThemes() {
    async::fireAndForget(savedThemesSheet(this));
}

QCoro::Task<void> SettingsPage::savedThemesSheet(QPointer<SettingsPage> self) {
    Navigator* nav = self ? Navigator::of(self) : nullptr;
    if (!nav || !self->_scope)
        co_return;
    AppScope* scope = self->_scope;
    // The actions hold what they need for themselves: shared preferences for applying, the weak
    // page pointer for editing, and the plain scope pointer for the rest, so the scope must
    // outlive the sheet.
    SavedThemesSheet::Actions actions;
    std::shared_ptr<SharedPreferencesService> prefs = scope->sharedPrefs();
    actions.apply = [prefs](QWidget* sheet, const ThemeModel& theme) {
        async::fireAndForget(applySavedTheme(sheet, prefs, theme));
    };
    actions.edit = [self](QWidget* sheet, const ThemeModel& theme) {
        // The sheet is closed before the editor opens, so the editor starts from the page and not
        // from on top of the sheet.
        closeRouteOf(sheet);
        if (self)
            showCreateThemePage(self, theme);
    };
    actions.shareLink = [](QWidget* sheet, const ThemeModel& theme) {
        async::fireAndForget(
            DeepLinkService::shareTheme(sharePositionOriginFromContext(sheet), theme));
    };
    actions.sharePicture = [scope](QWidget* sheet, const ThemeModel& theme) {
        async::fireAndForget(AnalyticsService::logScreen(ShareEvents::share_story_theme));
        // The background and the window's width are read now and captured by value, so the card
        // can be built later without going back to the sheet or the scope.
        std::optional<BackgroundImage> background = readBackgroundImage(scope->prefs());
        const int screenWidth = sheet->window()->width();
        async::fireAndForget(SharePreviewModal::show(sheet, [theme, background, screenWidth] {
            return new ThemeStoryCard(theme, background, screenWidth);
        }));
    };
    // The sheet argument is unused: removing a theme does not close the sheet, so several can be
    // removed in a row.
    actions.remove = [scope](QWidget*, const ThemeModel& theme) {
        async::fireAndForget(scope->themes().deleteTheme(theme));
    };
    actions.reorder = [scope](QList<ThemeModel> themes, int from, int to) {
        async::fireAndForget(
            reorderSavedThemes(QPointer<AppScope>(scope), std::move(themes), from, to));
    };
    auto* sheet = new SavedThemesSheet(&scope->themes(), std::move(actions));
    auto showing =
        nav->showSheet(sheet, {.name = QStringLiteral("savedThemes"), .kind = RouteKind::sheet});
    co_await std::move(showing);
}

// -- Default themes

void SettingsPage::defaultThemes() {
    async::fireAndForget(defaultThemesSheet(this));
}

QCoro::Task<void> SettingsPage::defaultThemesSheet(QPointer<SettingsPage> self) {
    const QList<ThemeModel> themes = RemoteConfigService::instance().defaultThemeModels();
    Navigator* nav = self ? Navigator::of(self) : nullptr;
    if (!nav || !self->_scope)
        co_return;
    std::shared_ptr<SharedPreferencesService> prefs = self->_scope->sharedPrefs();
    // Built with the page as its parent: the previews take their height from the window.
    auto* sheet = new DefaultThemesSheet(
        themes,
        [prefs](QWidget* shown, const ThemeModel& theme) {
            async::fireAndForget(applyDefaultTheme(shown, prefs, theme));
        },
        self.data());
    // Limits the sheet to nine tenths of the navigator's height, with the fraction cut off: a
    // height of 805 gives 724.
    sheet->setMaximumHeight(static_cast<int>(nav->height() * 0.9));
    auto showing =
        nav->showSheet(sheet, {.name = QStringLiteral("defaultThemes"), .kind = RouteKind::sheet});
    co_await std::move(showing);
}

// -- The generator's apply

QCoro::Task<void> SettingsPage::applyTheme(QPointer<SettingsPage> self,
                                           std::optional<ThemeModel> theme) {
    // An empty theme is accepted and does nothing, just like a page that has gone or has no scope.
    if (!theme || !self || !self->_scope)
        co_return;
    AppScope* scope = self->_scope;
    std::shared_ptr<SharedPreferencesService> prefs = scope->sharedPrefs();
    // Here the writes come first and the live colours last, the reverse of the two sheets, so the
    // look changes only after the awaited values are stored.
    saveColours(prefs, *theme);
    auto opacity = prefs->setOpacity(theme->opacity);
    co_await std::move(opacity);
    auto appbar = prefs->setAppbar(theme->alternativeAppbar);
    co_await std::move(appbar);
    if (theme->fontFamily) {
        auto family = prefs->setFontFamily(*theme->fontFamily);
        co_await std::move(family);
    }
    // A theme without an id is not in the saved list yet, so it is added; one with an id is
    // skipped, which avoids a second copy. The page is checked again because it may have closed
    // during the writes above, and the scope is used only if it has not.
    if (!theme->id && self) {
        auto adding = scope->themes().addTheme(*theme);
        co_await std::move(adding);
    }
    // From here on nothing belongs to the page, so the colours are applied even if it was closed
    // meanwhile.
    setLiveColours(*theme);
    useAltAppbar = theme->alternativeAppbar;
}

// -- Background image

void SettingsPage::pickImage() {
    async::fireAndForget(pickImageTask(this));
}

QCoro::Task<void> SettingsPage::pickImageTask(QPointer<SettingsPage> self) {
    if (!self || !self->_scope)
        co_return;
    std::shared_ptr<SharedPreferencesService> prefs = self->_scope->sharedPrefs();
    auto picking = pickAndCropImage(self.data(), ImageSource::gallery);
    const std::optional<QString> file = co_await std::move(picking);
    // No file means no picture was chosen. The return comes before the old image is touched, so
    // the current background stays.
    if (!file)
        co_return;
    // The old file is removed while the preferences still hold its path; once the new path is
    // stored, the old one could no longer be found.
    if (const std::optional<QString> current = prefs->imagePath()) {
        auto removing = ImageStorage::remove(*current);
        co_await std::move(removing);
    }
    forgetBackgroundImage();
    // The time in milliseconds makes the name differ from that of an earlier pick, so the stored
    // path changes with the picture.
    const QString name = QStringLiteral("bg_") +
                         QString::number(QDateTime::currentMSecsSinceEpoch()) +
                         QStringLiteral(".png");
    auto saving = ImageStorage::save(*file, name);
    const QString stored = co_await std::move(saving);
    // What is remembered is the path returned by the save, not the name passed to it. The bump
    // comes after this, so a redraw finds the new path.
    auto remembering = prefs->setImagePath(stored);
    co_await std::move(remembering);
    Themes::bump();
}

void SettingsPage::imageFitDialog() {
    async::fireAndForget(fitDialog(this));
}

QCoro::Task<void> SettingsPage::fitDialog(QPointer<SettingsPage> self) {
    Navigator* nav = self ? Navigator::of(self) : nullptr;
    if (!nav || !self->_scope)
        co_return;
    std::shared_ptr<SharedPreferencesService> prefs = self->_scope->sharedPrefs();
    // With no fit stored the dialog starts at 0, the same value deleteImageTask() writes when the
    // image is removed.
    auto* dialog = new ImageFitDialog(prefs->imageFit().value_or(0), [prefs](QWidget* d, int fit) {
        // Captures nothing for the same reason as the store step in the language sheet: the values
        // must live in the coroutine frame, not in a lambda that ends with the handler.
        auto store = [](std::shared_ptr<SharedPreferencesService> p, QPointer<QWidget> shown,
                        int value) -> QCoro::Task<void> {
            auto storing = p->setImageFit(value);
            co_await std::move(storing);
            Themes::bump();
            // The dialog may be gone by the time the fit is stored. The fit is then kept and shown
            // all the same, and only the closing is skipped.
            if (shown)
                closeRouteOf(shown);
        };
        async::fireAndForget(store(prefs, d, fit));
    });
    auto showing =
        nav->showDialog(dialog, {.name = QStringLiteral("imageFit"), .kind = RouteKind::dialog});
    co_await std::move(showing);
}

void SettingsPage::deleteBackgroundImage() {
    async::fireAndForget(deleteImageTask(this));
}

QCoro::Task<void> SettingsPage::deleteImageTask(QPointer<SettingsPage> self) {
    if (!self || !self->_scope)
        co_return;
    // Taken before the question is asked. After the dialog only this pointer is used, so a
    // confirmed deletion runs to its end even if the page closes.
    std::shared_ptr<SharedPreferencesService> prefs = self->_scope->sharedPrefs();
    auto asking =
        showGenericDialog<bool>(self.data(), currentTexts().deleteImage(),
                                currentTexts().deleteAsk(), iconOf(u"image"), [] {
                                    return DialogOptions<bool>{{currentTexts().yes(), true},
                                                               {currentTexts().cancel(), false}};
                                });
    const std::optional<bool> yes = co_await std::move(asking);
    // A dialog that ends without an answer gives an empty result, which counts as no.
    if (!yes.value_or(false))
        co_return;
    const std::optional<QString> path = prefs->imagePath();
    // With no image stored there is nothing to delete, and the stored fit is left as it was.
    if (!path)
        co_return;
    auto removing = ImageStorage::remove(*path);
    co_await std::move(removing);
    forgetBackgroundImage();
    // The path is dropped only after the file has been removed, since it is what leads to the
    // file.
    auto forgetting = prefs->removeImagePath();
    co_await std::move(forgetting);
    // Puts the fit back to the default, so the next picture does not inherit the choice made for
    // this one.
    auto fit = prefs->setImageFit(0);
    co_await std::move(fit);
    Themes::bump();
}

}  // namespace brevola

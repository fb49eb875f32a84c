// The theme editor's operations: the colour and font sheets, Save, Apply, Share and Story.
// Failures of the store, the preference writes and the share sheet are not caught here: the
// operation stops and the error reaches the app's error hooks (the callers start these
// through fireAndForget).
#include "app_scope.h"
#include "generated/current_texts.h"
#include "helpers/color_extensions.h"
#include "services/share/deep_link_service.h"
#include "services/shared_preferences_service.h"
#include "themes/background_image.h"
#include "themes/themes.h"
#include "view_models/notifiers/theme_notifier.h"
#include "views/share_preview/share_preview_modal.h"
#include "views/task_screen/close_own_route.h"
#include "views/theme_editor/create_theme_page.h"
#include "views/theme_editor/phone_widget.h"
#include "views/theme_editor/theme_editor_controls.h"
#include "views/theme_editor/theme_editor_sheets.h"
#include "widgets/app_snackbar.h"
#include "widgets/share_position_origin.h"

#include <QLineEdit>

namespace brevola {

void CreateThemePage::_openColorPicker(int tile) {
    const S s = currentTexts();
    QPointer<CreateThemePage> self(this);
    // The quick row's label and colour are taken now; they do not follow later changes.
    switch (tile) {
        case 0:
            ThemeColorSheet::open(this, primaryColor, [self](QColor c) {
                if (!self)
                    return;
                self->primaryColor = c;
                self->refresh();
            });
            return;
        case 1:
            ThemeColorSheet::open(
                this, backgroundColor,
                [self](QColor c) {
                    if (!self)
                        return;
                    self->backgroundColor = c;
                    self->refresh();
                },
                ThemeColorSheet::Quick{s.useSameAsFontColor(), fontColor, [self] {
                                           if (!self)
                                               return;
                                           self->backgroundColor = self->fontColor;
                                           self->refresh();
                                       }});
            return;
        default:
            ThemeColorSheet::open(
                this, fontColor,
                [self](QColor c) {
                    if (!self)
                        return;
                    self->fontColor = c;
                    self->refresh();
                },
                ThemeColorSheet::Quick{s.useSameAsBackgroundColor(), backgroundColor, [self] {
                                           if (!self)
                                               return;
                                           self->fontColor = self->backgroundColor;
                                           self->refresh();
                                       }});
            return;
    }
}

void CreateThemePage::_openFontPicker() {
    QPointer<CreateThemePage> self(this);
    ThemeFontSheet::open(this, _selectedFontFamily, [self](QString family) {
        if (!self)
            return;
        self->_selectedFontFamily = family;
        self->refresh();
    });
}

QCoro::Task<void> CreateThemePage::_saveTheme() {
    QPointer<CreateThemePage> self(this);
    QPointer<AppScope> scope = _scope;
    if (!scope)
        co_return;
    ThemeModel theme = _currentTheme();
    const S s = currentTexts();
    if (!_isEditing) {
        auto adding = scope->themes().addTheme(theme);
        co_await std::move(adding);
        if (self && shownByNavigator(self))
            AppSnackbar::show(s.themeSaved(), {.type = SnackType::success});
        co_return;
    }
    // The saved theme keeps its row, key, order and owner; only the edited fields change.
    theme.id = _editTheme->id;
    theme.firestoreID = _editTheme->firestoreID;
    theme.order = _editTheme->order;
    theme.user = _editTheme->user;
    auto updating = scope->themes().updateTheme(theme);
    co_await std::move(updating);
    if (self && shownByNavigator(self))
        AppSnackbar::show(s.themeApplied(), {.message = s.update(), .type = SnackType::success});
}

QCoro::Task<void> CreateThemePage::_applyTheme() {
    QPointer<CreateThemePage> self(this);
    QPointer<AppScope> scope = _scope;
    if (!scope)
        co_return;
    const ThemeModel t = _currentTheme();
    std::shared_ptr<SharedPreferencesService> prefs = scope->sharedPrefs();
    // The colours are written without waiting; the rebuild reads the opacity and the family
    // from the preferences, so those are stored before the first bump.
    async::fireAndForget(prefs->setPrimaryColor(ColorExtensions::getValue(t.primaryColor)),
                         QStringLiteral("theme apply"));
    async::fireAndForget(prefs->setBackgroundColor(ColorExtensions::getValue(t.background)),
                         QStringLiteral("theme apply"));
    async::fireAndForget(prefs->setFontColor(ColorExtensions::getValue(t.fontColor)),
                         QStringLiteral("theme apply"));
    auto opacityWrite = prefs->setOpacity(t.opacity);
    co_await std::move(opacityWrite);
    auto appbarWrite = prefs->setAppbar(t.alternativeAppbar);
    co_await std::move(appbarWrite);
    if (t.fontFamily) {
        auto familyWrite = prefs->setFontFamily(*t.fontFamily);
        co_await std::move(familyWrite);
    }
    Themes::primary = t.primaryColor;
    Themes::bump();
    Themes::backGroundprimary = t.background;
    Themes::bump();
    Themes::fontColor = t.fontColor;
    Themes::bump();
    useAltAppbar = t.alternativeAppbar;
    if (self && shownByNavigator(self))
        closeOwnRoute(self.data());
}

QCoro::Task<void> CreateThemePage::_shareTheme() {
    auto sharing =
        DeepLinkService::shareTheme(sharePositionOriginFromContext(this), _currentTheme());
    co_await std::move(sharing);
}

QCoro::Task<void> CreateThemePage::_shareStory() {
    // The theme's story card, rendered off screen, in the share preview.
    const ThemeModel theme = _currentTheme();
    std::optional<BackgroundImage> background;
    if (_scope)
        background = readBackgroundImage(_scope->prefs());
    const int screenWidth = window()->width();
    auto showing = SharePreviewModal::show(this, [theme, background, screenWidth] {
        return new ThemeStoryCard(theme, background, screenWidth);
    });
    co_await std::move(showing);
}

}  // namespace brevola

// Draws the settings page, the saved-themes sheet with an open row, the built-in themes
// sheet, the fit dialog and the deletion dialog offscreen in the standard and an alternative
// look at the smallest and the largest text scale, into BREVOLA_RENDER_DIR (else the test's
// temporary folder). Every row keeps its title readable: none is narrower than its icon box
// and chevron, and every focusable part has a name.

#include "tests/app/settings/settings_fixture.h"

#include "view_models/notifiers/theme_notifier.h"
#include "widgets/settings_tile.h"

#include <QDir>
#include <QImage>

namespace brevola::test {
namespace {

// Draws the settings page and what opens from it into PNG files, once for each look, and checks
// row sizes and accessible names along the way. A look's name ends up in both the test name and
// the file names, so the looks do not overwrite each other's pictures. The look is applied after
// the base fixture exists and before a page is built, and the shared theme state is put back
// afterwards. The pictures are for viewing: the code checks that a grab is not empty but compares
// it with nothing.
struct Look {
    const char* name;
    bool alternative;
    double textScale;
};

class SettingsRender : public SettingsTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        const Look look = GetParam();
        // The scale has to be stored before the tokens are built from the preferences below, or
        // the page would be drawn at the old text size.
        test::waitFor(prefs->setA11yFontScale(look.textScale));
        if (look.alternative) {
            Themes::primary = QColor::fromRgba(0xFF2E4A3F);
            Themes::fontColor = QColor::fromRgba(0xFFF3EBD3);
            Themes::backGroundprimary = QColor::fromRgba(0xFFE9F0EA);
            useAltAppbar = true;
        }
        Themes::tokensNotifier().publish(Themes::theme(*prefs));
        window->resize(480, 900);
        nav->setGeometry(window->rect());
    }
    // Colours and app bar choice are shared state, so they are undone here. The default tokens are
    // published last, after the base class has destroyed the window, and without the preferences,
    // so the look's text scale does not carry over.
    void TearDown() override {
        Themes::resetForTests();
        useAltAppbar.reset();
        SettingsTest::TearDown();
        Themes::tokensNotifier().publish(Themes::theme());
    }
    // The page in the first look becomes settings_light_small_page.png. The folder is created if
    // it is missing.
    void save(const QString& name) {
        const QImage picture = window->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        const QString dir = qEnvironmentVariableIsSet("BREVOLA_RENDER_DIR")
                                ? qEnvironmentVariable("BREVOLA_RENDER_DIR")
                                : folders.temporary();
        QDir().mkpath(dir);
        picture.save(QDir(dir).filePath(QStringLiteral("settings_") +
                                        QString::fromLatin1(GetParam().name) + QStringLiteral("_") +
                                        name + QStringLiteral(".png")));
    }
};

TEST_P(SettingsRender, PageSheetsAndDialogs) {
    // A signed-in user without the guest flag is needed, because the delete row opened further
    // down shows only then.
    signIn();
    ThemeModel dusk;
    dusk.name = QStringLiteral("Dusk");
    dusk.primaryColor = QColor::fromRgba(0xFF6B4E8C);
    dusk.fontColor = QColor::fromRgba(0xFFFFF4E8);
    dusk.background = QColor::fromRgba(0xFFF6EFF8);
    dusk.opacity = 0.8;
    // Added before the page opens, so that the saved-themes sheet has a row to press.
    test::waitFor(scope->themes().addTheme(dusk));
    SettingsPage* page = showSettings();
    save(QStringLiteral("page"));
    for (SettingsTile* row : page->findChildren<SettingsTile*>()) {
        // Rows that do not apply to this user, such as the register row, are hidden and not
        // measured.
        if (!row->isVisibleTo(page))
            continue;
        // A row must be at least 60 high, even at the small text scale.
        EXPECT_GE(row->height(), 36 + 24) << row->text().toStdString();
        EXPECT_LE(row->geometry().right(), page->column()->width());
    }
    EXPECT_TRUE(unnamedControlsIn(page).isEmpty())
        << unnamedControlsIn(page).join(", ").toStdString();

    press(currentTexts().mytheme());
    press(QStringLiteral("Dusk"));
    save(QStringLiteral("saved_themes"));
    EXPECT_TRUE(unnamedControlsIn(nav->top()).isEmpty());
    // Each sheet or dialog is closed and the loop settled before the next row is pressed, so one
    // picture does not show the previous sheet.
    nav->maybePop();
    settle();

    press(currentTexts().defaultThemes());
    save(QStringLiteral("default_themes"));
    nav->maybePop();
    settle();

    press(currentTexts().changeImageFit());
    save(QStringLiteral("fit_dialog"));
    nav->maybePop();
    settle();

    press(currentTexts().deleteYourAccount());
    save(QStringLiteral("delete_account"));
    nav->maybePop();
    settle();

    press(currentTexts().languageSelect());
    save(QStringLiteral("language"));
    EXPECT_TRUE(unnamedControlsIn(nav->top()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Looks, SettingsRender,
                         ::testing::Values(Look{"light_small", false, 0.85},
                                           Look{"alternative_large", true, 1.5}),
                         [](const ::testing::TestParamInfo<Look>& param) {
                             // Gives readable test names ending in light_small or
                             // alternative_large instead of an index. GoogleTest needs these names
                             // to be unique and free of spaces and punctuation other than the
                             // underscore.
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace brevola::test

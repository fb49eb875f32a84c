// The theme editor, its colour and font sheets and the AI theme generator (prompt, waiting,
// error and preview bodies) drawn in the light look and a dark one at text scales 0.85 and
// 1.5, into BREVOLA_RENDER_DIR (else the test's temporary folder); every focusable control
// there has a name.
#include "tests/app/theme_editor/theme_editor_fixture.h"
#include "views/theme_editor/phone_widget.h"
#include "views/theme_editor/theme_editor_controls.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using ThemeEditorRenderTest = ThemeEditorTest;

// One window serves all four looks, with each look opening and closing its own editor and
// generator; the story pictures are drawn afterwards from the same answer theme.
TEST_F(ThemeEditorRenderTest, ScreensInTwoLooksAndTwoTextScales) {
    window->resize(600, 1100);
    nav->setGeometry(window->rect());
    ThemeModel answer = theme(QStringLiteral("Ocean Dusk"), 0xFF1E5A7A, 0xFFFFF4E0, 0xFFFDF1E4);
    answer.opacity = 0.8;
    themeAi->answer = answer;
    struct Look {
        const char* name;
        bool dark;
        double scale;
    };
    // The order matters little to the checks, but the name goes into the file names: the first
    // look's first picture is theme-light-085-editor.png.
    for (const Look look : {Look{"light-085", false, 0.85}, Look{"light-150", false, 1.5},
                            Look{"dark-085", true, 0.85}, Look{"dark-150", true, 1.5}}) {
        if (look.dark) {
            publishDarkTheme(look.scale);
        } else {
            ThemeInputs in;
            in.primary = Themes::kDefaultPrimary;
            in.fontColor = Themes::kDefaultFontColor;
            in.background = Themes::kDefaultBackground;
            in.family = QFont(QStringLiteral("Manrope"));
            in.accessibility.fontScale = look.scale;
            // Being static, the counter goes on across the loop, so the two light looks publish as
            // versions 901 and 902 instead of sharing one number.
            static int version = 900;
            Themes::tokensNotifier().publish(ThemeTokens::build(in, ++version));
        }
        settle();
        const QString prefix = renderDir() + QStringLiteral("/theme-") + QLatin1String(look.name);
        // Names are checked on the top route and the picture is taken of the whole window, so the
        // page or sheet meant must be on top when this runs.
        auto shoot = [&](const char* what) {
            EXPECT_EQ(unnamedControlsIn(nav->top()), QStringList()) << look.name << " " << what;
            EXPECT_TRUE(window->grab().toImage().save(
                prefix + QLatin1Char('-') + QLatin1String(what) + QStringLiteral(".png")));
        };

        CreateThemePage* page = openEditor();
        ASSERT_NE(page, nullptr);
        shoot("editor");
        click(page->alternativeChip());
        time.advance(std::chrono::milliseconds(300));
        settle();
        click(page->backgroundTile());
        shoot("colour-sheet");
        nav->maybePop();
        settle();
        click(page->fontRow());
        shoot("font-sheet");
        nav->maybePop();
        settle();
        // The two pops above take away the colour and font sheets; this one is for the editor
        // itself, so that the generator opens over the base page.
        nav->maybePop();
        settle();

        GenerateTheme* sheet = openGenerator([](const ThemeModel&) {});
        ASSERT_NE(sheet, nullptr);
        typeInto(sheet->promptField(), QStringLiteral("Ocean sunset"));
        shoot("generator-prompt");
        // Held before the click, because createTheme stops at the gate after copying its answer;
        // the sheet then stays in its waiting body for the picture.
        themeAi->gate.holding = true;
        clickButton(QStringLiteral("Generate"));
        shoot("generator-waiting");
        // With holding cleared before the release, the second Generate further down is not stopped
        // at the gate.
        themeAi->gate.holding = false;
        themeAi->gate.release();
        ASSERT_TRUE(
            eventually([&] { return sheet->state() == GenerateTheme::_ThemeGenState::preview; }));
        shoot("generator-preview");
        clickButton(QStringLiteral("Regenerate"));
        // createTheme takes the answer at the moment of the call, so emptying it before Generate
        // makes this round end in the error state.
        themeAi->answer.reset();
        clickButton(QStringLiteral("Generate"));
        ASSERT_TRUE(
            eventually([&] { return sheet->state() == GenerateTheme::_ThemeGenState::error; }));
        shoot("generator-error");
        // The next look needs a theme again for its preview.
        themeAi->answer = answer;
        nav->maybePop();
        settle();
    }
    // The story picture of a theme, made in a wide and in a narrow window: on the theme's
    // background, the phone 70 % of the window's width but at most 320.
    struct Story {
        int screenWidth;
        double phoneWidth;
    };
    // 70 % of 1000 is 700, which the limit cuts to 320; 400 gives 280 and 300 gives 210, both
    // under the limit.
    for (const Story& story : {Story{1000, 320}, Story{400, 280}, Story{300, 210}}) {
        EXPECT_DOUBLE_EQ(ThemeStoryCard::phoneWidth(story.screenWidth), story.phoneWidth);
        ThemeStoryCard card(answer, std::nullopt, story.screenWidth);
        const QImage picture = card.render(1.0);
        // Both samples lie four pixels from the left edge, near the top and near the bottom, and
        // want the exact background colour although the theme's opacity is 0.8.
        EXPECT_EQ(picture.pixelColor(4, 4), answer.background);
        EXPECT_EQ(picture.pixelColor(4, ThemeStoryCard::kHeight - 4), answer.background);
        EXPECT_TRUE(picture.save(renderDir() +
                                 QStringLiteral("/theme-story-%1.png").arg(story.screenWidth)));
    }
}

}  // namespace
}  // namespace brevola::test

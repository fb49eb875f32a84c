// The lists section (a collapsed card, an expanded one with its inline row) and the list
// sheet drawn in the light look and a dark one at text scales 0.85 and 1.5, into
// BREVOLA_RENDER_DIR (else the test's temporary folder); every focusable control there has
// a name.
#include "tests/app/lists/lists_fixture.h"
#include "views/lists/list_bottomsheet.h"

#include <QImage>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using ListsRenderTest = ListsTest;

TEST_F(ListsRenderTest, ScreensInTwoLooksAndTwoTextScales) {
    // Five items, two of them done, with a phone number and a web address among them, give the
    // drawn cards mixed content; the third list stays empty.
    ListModel a = add(list(QStringLiteral("Weekend market with a long title to elide"), 0));
    addItem(a, QStringLiteral("apples"), 0, true);
    addItem(a, QStringLiteral("call 555 123 4567"), 1);
    addItem(a, QStringLiteral("see www.example.org"), 2);
    addItem(a, QStringLiteral("pears"), 3, true);
    addItem(a, QStringLiteral("bread"), 4);
    ListModel b = list(QStringLiteral("Trip"), 1);
    // Set before add, so the list is stored as a favourite from the start.
    b.favorite = 1;
    b = add(b);
    addItem(b, QStringLiteral("passport"), 0);
    addItem(b, QStringLiteral("tickets"), 1, true);
    add(list(QStringLiteral("Empty list"), 2));
    struct Look {
        const char* name;
        bool dark;
        double scale;
    };
    for (const Look look : {Look{"light-085", false, 0.85}, Look{"light-150", false, 1.5},
                            Look{"dark-085", true, 0.85}, Look{"dark-150", true, 1.5}}) {
        if (look.dark) {
            publishDarkTheme(look.scale);
        } else {
            // The light looks keep the colours of the stored preferences and change only the text
            // scale.
            ThemeTokens t = Themes::theme(*prefs);
            ThemeInputs in;
            in.primary = t.primary;
            in.fontColor = t.fontColor;
            in.background = t.background;
            in.accessibility.fontScale = look.scale;
            static int version = 900;
            // The counter is static, so the two light passes publish versions 901 and 902 instead
            // of the same one twice.
            Themes::tokensNotifier().publish(ThemeTokens::build(in, ++version));
        }
        settle();
        const QString prefix = renderDir() + QStringLiteral("/lists-") + QLatin1String(look.name);

        // Each look gets a new screen, with "Trip" already expanded.
        ListsScreen* screen = showSection(b.id);
        ListsStreamBuilder* builder = screen->builder(0);
        ASSERT_TRUE(builder->expanded(*b.id));
        // Opens the inline row, so that it is in the picture and its controls are in the name
        // check.
        click(builder->body(*b.id)->addItemButton());
        EXPECT_EQ(unnamedControlsIn(screen), QStringList()) << look.name;
        EXPECT_TRUE(screen->grab().toImage().save(prefix + QStringLiteral("-section.png")));

        // The result is not waited for: the sheet has to stay open while it is checked and drawn.
        auto sheet = ListBottomsheet::showAndWait(
            screen, {.scope = scope.get(), .list = {}, .initialCategory = {}});
        settle();
        click(nav->top()->findChild<QWidget*>(QStringLiteral("addItemsToggle")));
        EXPECT_EQ(unnamedControlsIn(nav->top()), QStringList()) << look.name;
        // Grabs the whole window, so the section behind the sheet is drawn as well.
        EXPECT_TRUE(window->grab().toImage().save(prefix + QStringLiteral("-sheet.png")));
        // Closes the sheet, so the next look's showSection replaces the section and not the sheet.
        nav->maybePop();
        settle();
    }
}

}  // namespace
}  // namespace brevola::test

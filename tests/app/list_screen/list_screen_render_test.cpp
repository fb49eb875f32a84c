// The checklist page drawn in the light look and a dark one at text scales 0.85 and 1.5, in
// normal and selection mode, into BREVOLA_RENDER_DIR (else the test's temporary folder);
// every focusable control there has a name.
#include "tests/app/list_screen/list_screen_fixture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using ListScreenRenderTest = ListScreenTest;

// Each look goes through the whole path again: theme published, page opened, checked and saved,
// selection mode entered, checked and saved, page popped. That gives eight pictures, such as
// list-dark-150-page.png.
TEST_F(ListScreenRenderTest, PageInTwoLooksAndTwoTextScales) {
    ListModel l = addList(QStringLiteral("Weekend market"),
                          {QStringLiteral("Apples and pears for the cake on Sunday afternoon, "
                                          "the ripe ones from the stall by the bridge"),
                           QStringLiteral("https://example.org/recipe"), QStringLiteral("Bread"),
                           QStringLiteral("me@mail.com")});
    // The third item is stored as done before the page opens, so the pictures show a ticked row
    // beside unticked ones.
    test::waitFor(scope->listItems().updateListItem(
        scope->listItems().state().at(2).copyWith({.isdone = true})));
    // The insights are set on the model given to the page and are not stored; the page reads them
    // from there.
    l.insights = QStringLiteral("Budget about 20");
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
            ThemeTokens t = Themes::theme(*prefs);
            ThemeInputs in;
            in.primary = t.primary;
            in.fontColor = t.fontColor;
            in.background = t.background;
            in.accessibility.fontScale = look.scale;
            // The counter is static so that it lives on between rounds: light-085 publishes with
            // 901 and light-150 with 902.
            static int version = 900;
            Themes::tokensNotifier().publish(ThemeTokens::build(in, ++version));
        }
        settle();
        const QString prefix = renderDir() + QStringLiteral("/list-") + QLatin1String(look.name);
        ListScreen* page = open(l);
        EXPECT_EQ(unnamedControlsIn(page), QStringList()) << look.name;
        EXPECT_TRUE(page->grab().toImage().save(prefix + QStringLiteral("-page.png")));
        page->appbarSelectItems();
        // In selection mode the leading control chooses the row instead of ticking it, so the
        // second picture has one chosen row.
        page->toggleLeading(page->itemsModel()->recordAt(1));
        settle();
        EXPECT_EQ(unnamedControlsIn(page), QStringList()) << look.name;
        EXPECT_TRUE(page->grab().toImage().save(prefix + QStringLiteral("-selecting.png")));
        // The page goes before the next look is published, so the next round opens a fresh one.
        nav->pop();
        settle();
    }
}

}  // namespace
}  // namespace brevola::test

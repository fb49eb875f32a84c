// The notes section, the note sheet, the note page and the colour sheet drawn in the light
// look and a dark one at text scales 0.85 and 1.5, into BREVOLA_RENDER_DIR (else the test's
// temporary folder); every focusable control there has a name.
#include "tests/app/notes/notes_fixture.h"
#include "views/notes/note_bottomsheet.h"
#include "views/notes/note_canvas_picker.h"

#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using NotesRenderTest = NotesTest;

// Stores the notes once, then for each look publishes the theme and walks section, sheet, page and
// colour sheet in turn. Each overlay is closed before the next step, because nav->top() must be
// the surface whose controls are checked.
TEST_F(NotesRenderTest, ScreensInTwoLooksAndTwoTextScales) {
    NoteModel a = note(QStringLiteral("Shopping list for the weekend market"), 0);
    // In this format a list attribute belongs to the newline that ends a line, so "bread" becomes
    // the checked item and "cheese" the unchecked one.
    a.delta = QStringLiteral(
        R"([{"insert":"Apples "},{"attributes":{"bold":true},"insert":"and pears"},)"
        R"({"insert":"\n"},{"insert":"bread"},{"attributes":{"list":"checked"},"insert":"\n"},)"
        R"({"insert":"cheese"},{"attributes":{"list":"unchecked"},"insert":"\n"}])");
    a.canvaColor = QStringLiteral("FFF5E6C8");
    NoteModel b = note(QStringLiteral("Ideas"), 1);
    b.favorite = 1;
    NoteModel c = note(QStringLiteral("Broken body"), 2);
    // A lone brace is not valid JSON, so this card is drawn from a body that cannot be parsed.
    c.delta = QStringLiteral("{");
    a = add(a);
    add(b);
    add(c);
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
            // Keeps the colours of the preferences' theme and changes only the font scale.
            ThemeTokens t = Themes::theme(*prefs);
            ThemeInputs in;
            in.primary = t.primary;
            in.fontColor = t.fontColor;
            in.background = t.background;
            in.accessibility.fontScale = look.scale;
            // Static, so the number keeps rising between passes: light-085 publishes 901 and
            // light-150 publishes 902.
            static int version = 900;
            Themes::tokensNotifier().publish(ThemeTokens::build(in, ++version));
        }
        settle();
        const QString prefix = renderDir() + QStringLiteral("/notes-") + QLatin1String(look.name);

        NotesScreen* screen = showSection();
        EXPECT_EQ(unnamedControlsIn(screen), QStringList()) << look.name;
        EXPECT_TRUE(screen->grab().toImage().save(prefix + QStringLiteral("-section.png")));

        auto sheet = NoteBottomsheet::showAndWait(
            screen, {.scope = scope.get(), .note = a, .initialCategory = {}});
        settle();
        EXPECT_EQ(unnamedControlsIn(nav->top()), QStringList()) << look.name;
        // The window is grabbed here, not the sheet alone, so the picture also has what lies
        // behind it.
        EXPECT_TRUE(window->grab().toImage().save(prefix + QStringLiteral("-sheet.png")));
        nav->maybePop();
        settle();

        NoteScreen* page = openPage(a);
        EXPECT_EQ(unnamedControlsIn(page), QStringList()) << look.name;
        EXPECT_TRUE(page->grab().toImage().save(prefix + QStringLiteral("-page.png")));
        click(page->paletteButton());
        EXPECT_EQ(unnamedControlsIn(nav->top()), QStringList()) << look.name;
        EXPECT_TRUE(window->grab().toImage().save(prefix + QStringLiteral("-colours.png")));
        nav->maybePop();
        settle();
        // The page was opened with popDisabled, and Escape sent to the page itself is how it is
        // left before the next look starts.
        QTest::keyClick(page, Qt::Key_Escape);
        settle();
    }
}

}  // namespace
}  // namespace brevola::test

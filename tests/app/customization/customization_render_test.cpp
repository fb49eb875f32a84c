// Draws the customisation pages and sheets offscreen in the standard and an alternative look
// at the smallest and the largest text scale, into BREVOLA_RENDER_DIR (else the test's
// temporary folder). The checks hold for every combination: rows keep a tap target's
// height, the chips share the width, the rows fit inside their page.

#include "tests/app/customization/customization_fixture.h"

#include "widgets/app_switch.h"

#include <QDir>
#include <QImage>
#include <QLabel>

namespace brevola::test {
namespace {

// Opens each customisation page and sheet in turn, saves a picture of it and measures the widgets
// against the theme's tap sizes and the page width. Each parameter pairs a colour set with a text
// scale, which setup applies before anything is opened. The theme values are global, so teardown
// puts them back for the tests that follow. One test body walks through all the screens and leaves
// each before the next opens, so every step relies on the navigator being back at the base page.
struct Look {
    const char* name;
    bool alternative;
    double textScale;
};

// Runs the shared fixture once per look, with the look's colours and text scale in force and a
// window of fixed size.
class CustomizationRender : public CustomizationTest, public ::testing::WithParamInterface<Look> {
protected:
    // The shared setup comes first, since it provides the preferences, window and navigator used
    // here. The text scale and the colours must be set before the theme is built and published, or
    // the pages would be drawn with the earlier values.
    void SetUp() override {
        CustomizationTest::SetUp();
        const Look look = GetParam();
        test::waitFor(prefs->setA11yFontScale(look.textScale));
        if (look.alternative) {
            Themes::primary = QColor::fromRgba(0xFF2E4A3F);
            Themes::fontColor = QColor::fromRgba(0xFFF3EBD3);
            Themes::backGroundprimary = QColor::fromRgba(0xFFE9F0EA);
            useAltAppbar = true;
        }
        Themes::tokensNotifier().publish(Themes::theme(*prefs));
        // The navigator is given the window's new size explicitly, so the width checks measure
        // pages laid out at 480 by 820.
        window->resize(480, 820);
        nav->setGeometry(window->rect());
        settle();
    }
    // The colours and the app bar choice outlive the test, so they are reset here. The theme
    // published last is built without this test's preferences, which drops the text scale too.
    void TearDown() override {
        Themes::resetForTests();
        useAltAppbar.reset();
        CustomizationTest::TearDown();
        Themes::tokensNotifier().publish(Themes::theme());
    }
    // Writes one picture named after the look and the screen, for example
    // customization_light_small_forms.png. Without the environment variable the pictures go to the
    // test's own temporary folder.
    void save(const QString& name) {
        advance(400);  // the chips' and rows' changes have ended
        const QImage picture = window->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        const QString dir = qEnvironmentVariableIsSet("BREVOLA_RENDER_DIR")
                                ? qEnvironmentVariable("BREVOLA_RENDER_DIR")
                                : folders.temporary();
        QDir().mkpath(dir);
        picture.save(QDir(dir).filePath(QStringLiteral("customization_") +
                                        QString::fromLatin1(GetParam().name) + QStringLiteral("_") +
                                        name + QStringLiteral(".png")));
    }
    void leave() {
        nav->maybePop();
        settle();
    }
};

TEST_P(CustomizationRender, PagesAndSheets) {
    addCategory(QStringLiteral("Work"), QStringLiteral("reading"));
    // A name too long for one line at the large text scale puts the width checks under strain.
    addCategory(QStringLiteral("Home and garden with a rather long name that runs on"),
                QStringLiteral("music"));
    addCategory(QStringLiteral("Sport"), QStringLiteral("not-a-key"));
    test::waitFor(scope->categories().loadCategories());
    const QString work = scope->categories().state().first().categoryID;
    // Only the first category gets defaults, so row 0 has chips and row 1 has none. The height
    // comparison further down depends on this.
    test::waitFor(
        scope->categoryDefaults().setFor(work, {.categoryId = work,
                                                .defaultReminderMinutes = 15,
                                                .defaultPriority = 1,
                                                .notificationsOn = true,
                                                .defaultRepeatPattern = QStringLiteral("R1;f=D")}));
    test::waitFor(scope->defaultCategory().set(work));
    // Hides one section, so the forms page is drawn with a switch that is off.
    test::waitFor(
        scope->modalCustomization().setVisible(ModalEntity::task, SectionKey::taskGallery, false));

    showModalCustomizationPage(base);
    settle();
    auto* forms = top<ModalCustomizationPage>();
    ASSERT_TRUE(forms);
    save(QStringLiteral("forms"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(forms->chip(i)->width(), 0);
        // Widths are whole pixels, so a width that does not divide evenly by four may leave the
        // chips one pixel apart.
        EXPECT_NEAR(forms->chip(i)->width(), forms->chip(0)->width(), 1);
    }
    for (ModalSectionTile* tile : forms->entityTab(0)->tiles()) {
        EXPECT_GE(tile->height(), Themes::tokens().tap.row);
        // Maps the switch's right edge into page coordinates, so a tile that runs past the page is
        // caught even though the switch has the right size itself.
        EXPECT_LE(
            tile->switchControl()->mapTo(forms, QPoint(tile->switchControl()->width(), 0)).x(),
            forms->width());
    }
    forms->setCurrentTab(3);
    save(QStringLiteral("forms_event"));
    leave();

    showAccessibilityPage(base);
    settle();
    auto* a11y = top<AccessibilityPage>();
    ASSERT_TRUE(a11y);
    save(QStringLiteral("accessibility"));
    EXPECT_LE(a11y->badge()->mapTo(a11y, QPoint(a11y->badge()->width(), 0)).x(), a11y->width());
    leave();

    showCategoryDefaultsPage(base);
    settle();
    auto* defaults = top<CategoryDefaultsPage>();
    ASSERT_TRUE(defaults);
    save(QStringLiteral("category_defaults"));
    QListView* list = defaults->listView();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // Row 1 has the longer name, so its height without chips is the harder one to exceed.
    EXPECT_GT(first.height(), second.height()) << "the chips take a line of their own";
    EXPECT_GE(second.height(), Themes::tokens().tap.row);
    // Measured against the viewport, which leaves out any space taken by a scroll bar.
    EXPECT_LE(first.right(), list->viewport()->width());
    defaults->openRow(0);
    settle();
    save(QStringLiteral("category_defaults_editor"));
    // Two steps back: the first closes the editor, the second the list page beneath it.
    leave();
    leave();

    showStartScreenSheet(base);
    settle();
    ASSERT_TRUE(top<StartScreenSheet>());
    save(QStringLiteral("start_screen"));
    leave();
    showDefaultCategorySheet(base);
    settle();
    auto* sheet = top<DefaultCategorySheet>();
    ASSERT_TRUE(sheet);
    save(QStringLiteral("default_category"));
    // Sheet rows are held to the button tap size, not to the row size used for the pages.
    for (OptionTile* row : sheet->rows()) EXPECT_GE(row->height(), Themes::tokens().tap.button);
    leave();
}

// Each colour set is run at both ends of the text scale, 0.85 and 1.5. The look's name becomes
// part of the test name, which must be unique and made of letters, digits and underscores, and it
// also keeps the four sets of pictures from overwriting one another.
INSTANTIATE_TEST_SUITE_P(
    Looks, CustomizationRender,
    ::testing::Values(Look{"light_small", false, 0.85}, Look{"light_large", false, 1.5},
                      Look{"alternative_small", true, 0.85}, Look{"alternative_large", true, 1.5}),
    [](const ::testing::TestParamInfo<Look>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace brevola::test

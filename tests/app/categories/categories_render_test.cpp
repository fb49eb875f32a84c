// Draws the categories section, its sheet with the icon menu open and a category's page
// offscreen in the standard and an alternative look at the smallest and the largest text
// scale, into BREVOLA_RENDER_DIR (else the test's temporary folder). The checks hold for
// every combination: the rows keep their height for the icon box, the sheet's parts fit its
// width.

#include "tests/app/categories/categories_fixture.h"

#include "views/task_list/task_rows_model.h"
#include "views/task_list/tasks_stream_builder.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

namespace brevola::test {
namespace {

// One entry of the parameter table at the end. The name becomes both the suffix of the test's name
// and a part of each picture's file name, so it has to be unique and made of letters, digits and
// underscores only.
struct Look {
    const char* name;
    bool alternative;
    double textScale;
};

class CategoriesRender : public CategoriesTest, public ::testing::WithParamInterface<Look> {
protected:
    // The base set-up comes first because prefs, window and nav are used right after it. The theme
    // is published last, once the text scale and the colours it is built from are in place.
    void SetUp() override {
        CategoriesTest::SetUp();
        const Look look = GetParam();
        // The preference is written asynchronously, and Themes::theme(*prefs) below must already
        // see the new scale.
        test::waitFor(prefs->setA11yFontScale(look.textScale));
        if (look.alternative) {
            Themes::primary = QColor::fromRgba(0xFF2E4A3F);
            Themes::fontColor = QColor::fromRgba(0xFFF3EBD3);
            Themes::backGroundprimary = QColor::fromRgba(0xFFE9F0EA);
            useAltAppbar = true;
        }
        Themes::tokensNotifier().publish(Themes::theme(*prefs));
        window->resize(480, 820);
        nav->setGeometry(window->rect());
    }
    // The colours and the app bar flag outlive a single test, so they are put back here, or the
    // next look would start with the alternative ones. The last publish takes no prefs, as the
    // base has been torn down by then.
    void TearDown() override {
        Themes::resetForTests();
        useAltAppbar.reset();
        CategoriesTest::TearDown();
        Themes::tokensNotifier().publish(Themes::theme());
    }
    // Grabs the whole window, so whatever lies on top is in the picture. With the look light_small
    // and the name section the file is categories_light_small_section.png.
    void save(const QString& name) {
        const QImage picture = window->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        const QString dir = qEnvironmentVariableIsSet("BREVOLA_RENDER_DIR")
                                ? qEnvironmentVariable("BREVOLA_RENDER_DIR")
                                : folders.temporary();
        QDir().mkpath(dir);
        picture.save(QDir(dir).filePath(QStringLiteral("categories_") +
                                        QString::fromLatin1(GetParam().name) + QStringLiteral("_") +
                                        name + QStringLiteral(".png")));
    }
};

TEST_P(CategoriesRender, SectionSheetAndPage) {
    addCategory(QStringLiteral("Work"), QStringLiteral("reading"));
    addCategory(QStringLiteral("Home and garden with a rather long name that runs on"),
                QStringLiteral("music"));
    addCategory(QStringLiteral("Sport"), QStringLiteral("running"));
    CategoriesScreen* screen = showScreen();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return screen->categories()->rowsModel()->rowCount() == 3;
    }));
    save(QStringLiteral("section"));
    QListView* list = screen->categories()->listView();
    const QRect row = list->visualRect(list->model()->index(0, 0));
    EXPECT_GE(row.height(), 48);
    // QRect::right() is left plus width minus one, so a row that fills a 480 wide viewport ends at
    // 479 and passes.
    EXPECT_LE(row.right(), list->viewport()->width());

    click(screen->addButton());
    auto* sheet = openSheet();
    ASSERT_TRUE(sheet);
    sheet->toggleIconMenu();
    settle();
    save(QStringLiteral("sheet"));
    EXPECT_EQ(sheet->iconButton()->size(), QSize(48, 48));
    EXPECT_EQ(sheet->iconMenu()->width(), 230);
    // The field's right edge is mapped into the sheet's coordinates, since the field may sit
    // inside nested layouts.
    EXPECT_LE(sheet->nameField()->mapTo(sheet, QPoint(sheet->nameField()->width(), 0)).x(),
              sheet->width());
    nav->maybePop();
    settle();

    TaskModel t = task(QStringLiteral("Water the plants"));
    t.category = scope->categories().state().first().categoryID;
    addTask(t);
    screen->categories()->openRow(0);
    settle();
    auto* page = top<CategoryPage>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return page->tasksView()->rowsModel()->rowCount() == 1;
    }));
    save(QStringLiteral("page"));
    page->setKind(1);
    settle();
    save(QStringLiteral("page_lists"));
}

INSTANTIATE_TEST_SUITE_P(
    Looks, CategoriesRender,
    ::testing::Values(Look{"light_small", false, 0.85}, Look{"light_large", false, 1.5},
                      Look{"alternative_small", true, 0.85}, Look{"alternative_large", true, 1.5}),
    [](const ::testing::TestParamInfo<Look>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace brevola::test

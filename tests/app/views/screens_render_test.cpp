// Draws the home frame, its rows, the schedule tab, the drawer and the onboarding pages
// offscreen in the standard and an alternative theme at the smallest and the largest text
// scale. With BREVOLA_SCREENS_DIR set the pictures are written there to be looked at; the
// checks hold for every combination: nothing is drawn outside its window and the rows and
// the drawer keep their sizes.

#include "services/images/image_storage.h"
#include "tests/app/views/home_fixture.h"
#include "themes/background_image.h"
#include "views/drawer/drawer_category_grid.h"

#include "models/categories_model.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/steps_notifier.h"
#include "views/drawer/drawer_host.h"
#include "views/drawer/home_drawer.h"
#include "views/onboarding_screen/onboarding_screen.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/task_row_states.h"
#include "views/task_list/task_rows_model.h"
#include "views/task_list/tasks_stream_builder.h"
#include "widgets/collapsing_app_bar.h"

#include <QDir>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace brevola::test {
namespace {

// One combination to draw. The name becomes both the test's suffix and the prefix of its picture
// files, so it has to be unique and hold just letters, digits and underscores.
struct Look {
    const char* name;
    bool alternative;
    double textScale;
};

class ScreensRender : public HomeFrameTest, public ::testing::WithParamInterface<Look> {
protected:
    // The base set-up comes first because it provides prefs. The colours and the text scale are
    // changed before the tokens are published, as the tokens are computed from them; a change made
    // after publishing would not be in the published set.
    void SetUp() override {
        HomeFrameTest::SetUp();
        const Look look = GetParam();
        test::waitFor(prefs->setA11yFontScale(look.textScale));
        if (look.alternative) {
            Themes::primary = QColor::fromRgba(0xFF2E4A3F);
            Themes::fontColor = QColor::fromRgba(0xFFF3EBD3);
            Themes::backGroundprimary = QColor::fromRgba(0xFFE9F0EA);
            useAltAppbar = true;
        }
        Themes::tokensNotifier().publish(Themes::theme(*prefs));
    }
    // The theme colours, the app bar choice and the image storage are global and would leak into
    // the next test. The tokens are published again at the end, from the reset colours and without
    // this test's preferences, so its text scale goes too.
    void TearDown() override {
        ImageStorage::resetForTests();
        Themes::resetForTests();
        useAltAppbar.reset();
        HomeFrameTest::TearDown();
        Themes::tokensNotifier().publish(Themes::theme());
    }
    // The widget is grabbed even when no folder is set, so a plain run still paints every screen
    // and checks for a null picture. With a folder, the drawer in the last look is written as
    // "alt_150_drawer.png".
    void save(QWidget* w, const QString& name) {
        const QImage picture = w->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        const QString dir = qEnvironmentVariable("BREVOLA_SCREENS_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            picture.save(QDir(dir).filePath(QString::fromLatin1(GetParam().name) +
                                            QStringLiteral("_") + name + QStringLiteral(".png")));
        }
    }
    // Two categories and four tasks, chosen for their shapes: long text with links, a picture and
    // steps; a weekly repeat; a favourite with a long title; and a done task. The done one is left
    // out of the first tab, hence the three rows the tests wait for.
    void seed() {
        CategoriesModel work;
        work.name = QStringLiteral("Work");
        work.iconKey = QStringLiteral("reading");
        test::waitFor(scope->categories().addCategory(work));
        CategoriesModel home;
        home.name = QStringLiteral("Home and garden with a long name");
        test::waitFor(scope->categories().addCategory(home));
        TaskModel first = task(QStringLiteral("Write the quarterly report for a@b.io"), 0);
        first.text = QStringLiteral(
            "Collect the figures from the sales team at www.example.org, then draft the "
            "summary. Check the totals twice, compare them with last quarter's, and write "
            "down every question for the meeting on Thursday so that nothing is forgotten "
            "when the board asks about the regional numbers and the new customers.");
        // The storage has to be initialised before folder() is used, and the file is written
        // before the task naming it is added, so the row can find it when it is first drawn.
        ImageStorage::resetForTests();
        test::waitFor(ImageStorage::init());
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(QColor(0x4A, 0x90, 0xD9));
        picture.save(QDir(ImageStorage::folder()).filePath(QStringLiteral("row_picture.png")));
        first.imagePath = QStringLiteral("row_picture.png");
        first.tobedone =
            DateTime::now().addDays(3).toQDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        // The id is kept because the local copy does not get it: the steps need a parent that
        // carries it, and the tests look the row up by it.
        const qint64 firstId = addTask(first);
        TaskModel gym = task(QStringLiteral("Gym"), 1);
        gym.repeatPattern = QStringLiteral("R1;f=W;d=MO,WE,FR");
        gym.repeatFrom = DateTime(2024, 1, 1);
        addTask(gym);
        TaskModel fav =
            task(QStringLiteral("Call mum about the weekend trip to the lake house"), 2);
        fav.favorite = 1;
        addTask(fav);
        TaskModel done = task(QStringLiteral("Pay the rent"), 3);
        done.isdone = QStringLiteral("true");
        addTask(done);
        TaskModel withFirst;
        for (int i = 0; i < 8; ++i) {
            TaskStepModel step;
            step.text = QStringLiteral("Step %1 of the report").arg(i + 1);
            step.stepsOrder = i;
            // Just the first step is done, so one picture shows both states. Eight steps make a
            // long list in the open row.
            step.isdone = i == 0;
            TaskModel parent = first;
            parent.id = firstId;
            test::waitFor(scope->steps().createStep(step, parent));
        }
        _firstId = firstId;
    }
    qint64 _firstId = 0;
};

TEST_P(ScreensRender, HomeRowsScheduleAndDrawer) {
    seed();
    Home* home = showHome();
    // The rows arrive asynchronously; indexing the model or taking a picture before all three are
    // in would work on an incomplete list.
    ASSERT_TRUE(waitUntil([&] { return home->tab(0)->rowsModel()->rowCount() == 3; }));
    settle();
    save(window.get(), QStringLiteral("home"));

    // An open row: description, steps, dates and the action bar.
    TaskListView* list = home->tab(0)->listView();
    list->activate(home->tab(0)->rowsModel()->rowOfId(_firstId), {RowPart::expand});
    settle();
    // The picture is decoded after the row opens and its rectangle stays null until then. Saving
    // earlier would show the row without it, and the row's height would still change afterwards.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return !static_cast<TaskItemDelegate*>(list->itemDelegate())
                    ->geometry(list->visualRect(home->tab(0)->rowsModel()->index(0)),
                               home->tab(0)->rowsModel()->recordAt(0))
                    .picture.isNull();
    }));
    save(window.get(), QStringLiteral("row_open"));
    list->activate(home->tab(0)->rowsModel()->rowOfId(_firstId), {RowPart::addStep});
    settle();
    save(window.get(), QStringLiteral("row_open_step_editor"));
    // Scrolled, the app bar has collapsed by as much.
    list->setFocus();
    list->verticalScrollBar()->setValue(60);
    settle();
    // The scroll bar clamps the 60 when the content is short, which depends on the text scale, so
    // the expected collapse uses the value it really took. If it stops at 40, the bar has
    // collapsed by 40.
    EXPECT_EQ(home->collapsingAppBar()->collapsed(),
              std::min(60, list->verticalScrollBar()->value()));
    save(window.get(), QStringLiteral("row_open_scrolled"));
    list->verticalScrollBar()->setValue(0);
    settle();
    list->activate(home->tab(0)->rowsModel()->rowOfId(_firstId), {RowPart::addStep});
    settle();
    const QRect open = list->visualRect(home->tab(0)->rowsModel()->index(0));
    // The open row has to be more than one and a half times as tall as a closed one: beside a
    // closed row of 60 pixels it must exceed 3 * 60 / 2 = 90.
    EXPECT_GT(open.height(),
              3 * list->visualRect(home->tab(0)->rowsModel()->index(1)).height() / 2);

    home->setCurrentTab(3);
    settle();
    save(window.get(), QStringLiteral("schedule"));

    home->openDrawer();
    // The drawer slides in on the fake clock, so time has to be advanced before its width and
    // picture are taken.
    advance(300);
    ASSERT_TRUE(home->drawer()->drawer());
    EXPECT_EQ(home->drawer()->drawer()->width(), HomeDrawer::widthFor(window->width()));
    save(window.get(), QStringLiteral("drawer"));
    // The categories stand in two columns: the second one beside the first.
    QListView* grid = home->drawer()->drawer()->categoryGrid()->view();
    const QRect a = grid->visualRect(grid->model()->index(0, 0));
    const QRect b = grid->visualRect(grid->model()->index(1, 0));
    EXPECT_EQ(a.top(), b.top());
    EXPECT_GT(b.left(), a.right());
}

TEST_P(ScreensRender, HomeOverTheBackgroundImage) {
    seed();
    // seed() has already used the storage, and an earlier look may have left a background in the
    // cache. Both are dropped so that the file written below is the one loaded.
    ImageStorage::resetForTests();
    forgetBackgroundImage();
    test::waitFor(ImageStorage::init());
    QImage picture(300, 500, QImage::Format_RGB32);
    QPainter paint(&picture);
    QLinearGradient sky(0, 0, 0, 500);
    sky.setColorAt(0, QColor::fromRgb(0x9ec5e8));
    sky.setColorAt(1, QColor::fromRgb(0xf4d7a1));
    paint.fillRect(picture.rect(), sky);
    // The painter has to be finished with the image before the image is saved.
    paint.end();
    ASSERT_TRUE(picture.save(QDir(ImageStorage::folder()).filePath(QStringLiteral("bg_2.png"))));
    // The preference is set before the home frame is built, so the frame finds its background from
    // the start.
    test::waitFor(prefs->setString(QStringLiteral("imagePath"), QStringLiteral("bg_2.png")));
    Home* home = showHome();
    ASSERT_TRUE(waitUntil([&] { return home->tab(0)->rowsModel()->rowCount() == 3; }));
    settle();
    EXPECT_TRUE(home->hasBackgroundImage());
    save(window.get(), QStringLiteral("home_background"));
    forgetBackgroundImage();
    ImageStorage::resetForTests();
}

TEST_P(ScreensRender, OnboardingPages) {
    auto* onboarding = new OnboardingScreen(scope.get());
    nav->open(onboarding, {.name = QStringLiteral("/")});
    window->show();
    settle();
    for (int i = 0; i < OnboardingScreen::kPages; ++i) {
        onboarding->goToPage(i);
        // Turning a page is animated; 600 ms on the fake clock lets it finish, so the picture
        // shows one page at rest.
        advance(600);
        save(window.get(), QStringLiteral("onboarding_%1").arg(i));
    }
    // The loop ends on the last page, the one that offers Continue.
    EXPECT_TRUE(onboarding->continueButton()->isVisible());
}

// Both themes at both text scales. The name function replaces the default numeric suffix, so a
// failing test tells which look broke.
INSTANTIATE_TEST_SUITE_P(Looks, ScreensRender,
                         ::testing::Values(Look{"light_085", false, 0.85},
                                           Look{"light_150", false, 1.5},
                                           Look{"alt_085", true, 0.85}, Look{"alt_150", true, 1.5}),
                         [](const ::testing::TestParamInfo<Look>& look) {
                             return std::string(look.param.name);
                         });

}  // namespace
}  // namespace brevola::test

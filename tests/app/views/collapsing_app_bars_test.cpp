// Every section's app bar and the settings page's collapse with the scrolled content under
// them and come back as it scrolls back; a tab change follows the shown tab's content.

#include "tests/app/views/home_fixture.h"

#include "models/list_model.h"
#include "models/note_model.h"
#include "view_models/notifiers/lists_notifier.h"
#include "view_models/notifiers/notes_notifier.h"
#include "views/common/later_pages.h"
#include "views/home_pages/sections.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/tasks_stream_builder.h"
#include "widgets/collapsing_app_bar.h"

#include <QScrollBar>

namespace brevola::test {
namespace {

using CollapsingAppBars = HomeFrameTest;

TEST_F(CollapsingAppBars, EverySectionAndTheSettingsPageCollapseWithTheirContent) {
    // Thirty entries of each kind are stored before any page is built, to make the contents long:
    // the loop below needs a scroll range larger than the bar's height and stops the test at
    // ASSERT_GT otherwise.
    for (int i = 0; i < 30; ++i) {
        addTask(task(QStringLiteral("Task %1").arg(i), i));
        CategoriesModel category;
        category.name = QStringLiteral("Category %1").arg(i);
        test::waitFor(scope->categories().addCategory(category));
        NoteModel note;
        note.title = QStringLiteral("Note %1").arg(i);
        note.firestoreID = QStringLiteral("note-%1").arg(i);
        test::waitFor(scope->notes().addNote(note));
        ListModel l;
        l.title = QStringLiteral("List %1").arg(i);
        test::waitFor(scope->lists().addList(l));
    }
    showHome();
    struct Case {
        const char* name;
        // A factory rather than a widget, so each page is built only when its turn comes, with the
        // earlier ones already opened.
        std::function<QWidget*()> page;
    };
    const Case cases[] = {
        {"tasks",
         [] {
             // Null means nothing is opened: the home frame from showHome() is still the top page
             // and is checked itself.
             return nullptr;
         }},
        {"notes",
         [this] {
             return makeSectionScreen(1, scope.get());
         }},
        {"categories",
         [this] {
             return makeSectionScreen(2, scope.get());
         }},
        {"lists",
         [this] {
             return makeSectionScreen(3, scope.get());
         }},
        {"events",
         [this] {
             return makeSectionScreen(4, scope.get());
         }},
        {"settings",
         [] {
             return makeSettingsPage();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (QWidget* page = c.page())
            nav->open(page);
        settle();
        // Pages are opened over one another and not popped, so the search starts at topPage(); the
        // ancestor check below proves that the followed scroll bar belongs to that page as well.
        auto* collapsing = nav->topPage()->findChild<CollapsingAppBar*>();
        ASSERT_TRUE(collapsing);
        QScrollBar* content = collapsing->followed();
        ASSERT_TRUE(content);
        ASSERT_TRUE(nav->topPage()->isAncestorOf(content));
        const int full = collapsing->height();
        ASSERT_GT(full, 0);
        ASSERT_GT(content->maximum(), full);
        content->setValue(full / 2);
        settle();
        // The bar loses one pixel per pixel scrolled. Written as full - full / 2 because of
        // integer division: a height of 57 scrolled by 28 leaves 29.
        EXPECT_EQ(collapsing->height(), full - full / 2);
        content->setValue(content->maximum());
        settle();
        // The maximum is beyond the bar's full height, so this checks that the height stops at
        // zero.
        EXPECT_EQ(collapsing->height(), 0);
        content->setValue(0);
        settle();
        EXPECT_EQ(collapsing->height(), full);
    }
}

TEST_F(CollapsingAppBars, TheTasksBarFollowsTheShownTab) {
    // QScrollBar limits setValue() to its range, so tab 1 needs enough rows to scroll by 20; with
    // a shorter list the bar would collapse by less.
    for (int i = 0; i < 30; ++i) {
        TaskModel t = task(QStringLiteral("Task %1").arg(i), i);
        t.favorite = 1;
        addTask(t);
    }
    Home* home = showHome();
    home->setCurrentTab(1);
    settle();
    EXPECT_EQ(home->collapsingAppBar()->followed(), home->tab(1)->listView()->verticalScrollBar());
    home->tab(1)->listView()->verticalScrollBar()->setValue(20);
    settle();
    EXPECT_EQ(home->collapsingAppBar()->collapsed(), 20);
    home->setCurrentTab(0);
    settle();
    // Tab 0 was not scrolled, so the bar is fully open again although tab 1's list still stands at
    // 20.
    EXPECT_EQ(home->collapsingAppBar()->collapsed(), 0);
}

}  // namespace
}  // namespace brevola::test

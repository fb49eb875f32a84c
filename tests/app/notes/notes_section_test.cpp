// The notes section end to end: from the bottom bar to a new note, its page and back, the
// card deleted and brought back; the grid's filters and order; the editor sheet's rules.
#include "models/category_defaults_model.h"
#include "platform/fakes/fake_url_launcher.h"
#include "tests/app/notes/notes_fixture.h"
#include "view_models/notifiers/category_defaults_notifier.h"
#include "views/categories/category_page.h"
#include "views/categories/category_page_views.h"
#include "views/home_pages/home/home.h"
#include "views/home_pages/home/my_bottom_navigation_bar.h"
#include "views/notes/category_notes_view.h"
#include "views/notes/note_bottomsheet.h"
#include "views/notes/note_item_delegate.h"
#include "views/notes/note_text_edit.h"
#include "views/notes/notes_app_bar.h"
#include "views/notes/notes_grid.h"
#include "views/notes/notes_screen.h"
#include "widgets/control_services.h"
#include "widgets/expandable_searchbar.h"
#include "widgets/hero_flight.h"
#include "widgets/pencil_empty_state.h"
#include "widgets/text_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using NotesSectionTest = NotesTest;

// Looks for the sheet below the top entry first and then tries the entry itself, since findChild
// never returns the object it is called on. Gives the sheet's first line edit, or null when no
// sheet is on top, so callers check the result before typing.
QLineEdit* sheetTitle(Navigator* nav) {
    auto* sheet = nav->top()->findChild<NoteBottomsheet*>();
    if (!sheet)
        sheet = qobject_cast<NoteBottomsheet*>(nav->top());
    return sheet ? sheet->findChild<QLineEdit*>() : nullptr;
}

// One note goes through its whole life here, and each stage relies on the one before: the card
// clicked is the note just created, and the card deleted is the one whose body was just written.
TEST_F(NotesSectionTest, FromTheBottomBarToAWrittenNoteAndBackWithDeleteAndUndo) {
    auto* home = new Home(scope.get());
    nav->replace(home, {.name = QStringLiteral("/")});
    settle();
    click(home->bottomBar()->destination(1));
    auto* screen = qobject_cast<NotesScreen*>(nav->topPage());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->bottomBar()->selectedIndex(), 1);
    ASSERT_TRUE(screen->grid(0)->showsEmptyState());
    EXPECT_EQ(screen->grid(0)->emptyState()->titleLabel()->text(),
              QStringLiteral("You don't have any Notes."));
    EXPECT_EQ(screen->grid(1)->emptyState()->titleLabel()->text(),
              QStringLiteral("You don't have any favorite Notes."));

    // A new note through the sheet.
    click(screen->addButton());
    QLineEdit* title = sheetTitle(nav);
    ASSERT_NE(title, nullptr);
    typeInto(title, QStringLiteral("Groceries"));
    clickButton(QStringLiteral("Create"));
    // Creating the note is not finished when the click returns, so the loop runs until the
    // notifier holds it. Only then can first() be read and the row counted.
    ASSERT_TRUE(eventually([&] { return scope->notes().state().size() == 1; }));
    const NoteModel created = scope->notes().state().first();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM notes WHERE title = 'Groceries'")), 1);
    EXPECT_EQ(shownTitles(screen->grid(0)), QList<QString>{QStringLiteral("Groceries")});

    // The card opens the page; bold text typed there is stored when the page is left.
    NotesGridView* grid = screen->grid(0)->view();
    // An item view takes its mouse events on the viewport, and visualRect() is in viewport
    // coordinates, so the centre of the card needs no mapping.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    settle();
    auto* page = qobject_cast<NoteScreen*>(nav->topPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->loading());
    // The page starts in its loading state, and the editor is used only after this time has passed
    // on the test's clock.
    advance(NoteScreen::kLoadingMs);
    ASSERT_FALSE(page->loading());
    page->editor()->setFocus();
    // Bold is switched on with nothing selected, so it applies to the characters typed next, and
    // that is what puts the attribute on "milk" below.
    click(page->toolbar()->findChild<QToolButton*>(QStringLiteral("toolBold")));
    typeInto(page->editor(), QStringLiteral("milk"));
    EXPECT_EQ(stored(*created.id, QStringLiteral("delta")), QStringLiteral("<null>"))
        << "nothing is written while typing";
    press(page->editor(), Qt::Key_Escape);
    EXPECT_EQ(nav->topPage(), screen);
    // The bold run and the closing newline are separate inserts, and the newline carries no
    // attributes.
    const QString bold =
        QStringLiteral(R"([{"attributes":{"bold":true},"insert":"milk"},{"insert":"\n"}])");
    // Leaving the page starts the write, which finishes on the database's own thread, so the
    // column is polled instead of read once.
    EXPECT_TRUE(eventually([&] { return stored(*created.id, QStringLiteral("delta")) == bold; }))
        << stored(*created.id, QStringLiteral("delta")).toStdString();

    // Delete from the keyboard, then undo from the snackbar.
    grid->setFocus();
    // Delete acts on the current card, so one has to be made current before the key is sent.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    press(grid, Qt::Key_Delete);
    EXPECT_TRUE(screen->grid(0)->showsEmptyState());
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Note deleted"));
    ASSERT_NE(snackbars->current()->actionButton(), nullptr);
    click(snackbars->current()->actionButton());
    EXPECT_EQ(shownTitles(screen->grid(0)), QList<QString>{QStringLiteral("Groceries")});
    // Moves the clock six seconds past the Undo, so that a deletion still waiting on a timer would
    // have run before the row is counted.
    advance(6000);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM notes")), 1);
}

TEST_F(NotesSectionTest, TheSearchFiltersTitlesAndIsClearedAfterTheBarCloses) {
    add(note(QStringLiteral("Milk"), 0));
    add(note(QStringLiteral("Bread"), 1));
    NotesScreen* screen = showSection();
    click(screen->appBar()->searchBar()->searchButton());
    advance(300);
    typeInto(screen->appBar()->searchBar()->field(), QStringLiteral("MIL"));
    EXPECT_EQ(shownTitles(screen->grid(0)), QList<QString>{QStringLiteral("Milk")});
    EXPECT_FALSE(screen->appBar()->dateLabel()->isVisible());
    click(screen->appBar()->searchBar()->closeButton());
    // The two steps bracket the 300 ms after which the text is cleared: at 250 ms it must still be
    // there, and at 250 + 100 = 350 ms it must be gone.
    advance(250);
    EXPECT_EQ(screen->searchText()->text(), QStringLiteral("MIL")) << "not before 300 ms";
    advance(100);
    EXPECT_EQ(screen->searchText()->text(), QString());
    EXPECT_TRUE(screen->appBar()->dateLabel()->isVisible());
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the comma in the list.
    EXPECT_EQ(shownTitles(screen->grid(0)), (QList<QString>{"Milk", "Bread"}));
}

// Calls the static derive() on hand-made records, so the filter and order rules are checked
// without a screen or stored rows.
TEST_F(NotesSectionTest, GridFiltersAndOrders) {
    auto n = [](QString title, qint64 order, qint64 fav, qint64 favOrder, int day,
                std::optional<QString> category = std::nullopt) {
        NoteModel m = note(std::move(title), order, DateTime(2024, 1, day));
        m.favorite = fav;
        m.favoriteOrder = favOrder;
        m.category = std::move(category);
        // The day serves as both date and id, which keeps the ids distinct and makes a higher day
        // the newer note.
        m.id = day;
        return m;
    };
    const QList<NoteModel> notes = {n("Old", 1, 1, 0, 1), n("New", 1, 0, 0, 5),
                                    n("First", 0, 1, 2, 3, QStringLiteral("work"))};
    struct Case {
        const char* search;
        int tab;
        std::optional<QString> category;
        QList<QString> titles;
    };
    // In the first case the spaces trim to nothing, so all three notes stay: First has order 0,
    // while New and Old tie at 1 and day 5 goes before day 1. In the second, "  nE " becomes a
    // match for "ne", found only in "New". Tab 1 drops New because its favorite is 0, then puts
    // Old (favoriteOrder 0) before First (2).
    const Case cases[] = {
        {"   ", 0, std::nullopt, {"First", "New", "Old"}},  // equal order: the newer first
        {"  nE ", 0, std::nullopt, {"New"}},                // the title in any case
        {"", 1, std::nullopt, {"Old", "First"}},            // by favoriteOrder
        {"", 0, QStringLiteral("work"), {"First"}},
        {"milk", 0, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        QList<QString> titles;
        for (const NoteModel& m :
             Notes::derive(notes, QString::fromLatin1(c.search), c.tab, c.category))
            titles << m.title;
        EXPECT_EQ(titles, c.titles) << c.search << " tab " << c.tab;
    }
}

// A note has two independent positions, notesOrder for the full grid and favoriteOrder for the
// favourites. Both start as A 0, B 1; after the move favoriteOrder must read A 1, B 0 while
// notesOrder is unchanged.
TEST_F(NotesSectionTest, ReorderingTheFavouritesRewritesOnlyTheirOrder) {
    NoteModel a = note(QStringLiteral("A"), 0);
    a.favorite = 1;
    NoteModel b = note(QStringLiteral("B"), 1);
    b.favorite = 1;
    b.favoriteOrder = 1;
    a = add(a);
    b = add(b);
    NotesScreen* screen = showSection();
    screen->setCurrentTab(1);
    settle();
    NotesGridView* grid = screen->grid(1)->view();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // Ctrl+Right moves the current card one place on, so A at index 0 changes places with B.
    press(grid, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(shownTitles(screen->grid(1)), (QList<QString>{"B", "A"}));
    ASSERT_TRUE(eventually(
        [&] { return stored(*a.id, QStringLiteral("favoriteOrder")) == QStringLiteral("1"); }));
    EXPECT_EQ(stored(*a.id, QStringLiteral("favoriteOrder")), QStringLiteral("1"));
    EXPECT_EQ(stored(*b.id, QStringLiteral("favoriteOrder")), QStringLiteral("0"));
    EXPECT_EQ(stored(*a.id, QStringLiteral("notesOrder")), QStringLiteral("0"));
    EXPECT_EQ(stored(*b.id, QStringLiteral("notesOrder")), QStringLiteral("1"));
    // The first tab sorts by the untouched notesOrder, so it still shows A before B.
    EXPECT_EQ(shownTitles(screen->grid(0)), (QList<QString>{"A", "B"}));
}

TEST_F(NotesSectionTest, TheSheetRefusesAnEmptyTitleAndAppliesCategoryDefaultsToNewNotesOnly) {
    CategoriesModel work;
    work.categoryID = QStringLiteral("work");
    work.name = QStringLiteral("Work");
    test::waitFor(scope->categories().addCategory(work));
    CategoryDefaultsModel defaults;
    defaults.categoryId = QStringLiteral("work");
    defaults.defaultPriority = 1;
    defaults.defaultReminderMinutes = 15;
    defaults.notificationsOn = true;
    test::waitFor(scope->categoryDefaults().setFor(QStringLiteral("work"), defaults));

    const DateTime before = DateTime::now();
    // The sheet is built but never shown, which is enough to read the values it starts with. It
    // has no parent, so the test deletes it.
    auto* fresh =
        new NoteBottomsheet({.scope = scope.get(), .note = {}, .initialCategory = QString("work")});
    EXPECT_EQ(fresh->favorite(), 1);
    EXPECT_EQ(fresh->reminderOn(), 1);
    ASSERT_TRUE(fresh->reminderTime().has_value());
    // The difference is in microseconds, and 60e6 of them make a minute: 900,000,000 / 60e6 =
    // 15.0. The tolerance of 0.1 is six seconds, which covers the time between taking "before" and
    // building the sheet.
    EXPECT_NEAR(double((*fresh->reminderTime() - before).count()) / 60e6, 15.0, 0.1);
    delete fresh;

    NoteModel stored = add(note(QStringLiteral("Kept")));
    // Set on the local copy only, after the note was stored. No category with this id was ever
    // added, so the sheet has nothing to match it to.
    stored.category = QStringLiteral("gone");
    auto* edit = new NoteBottomsheet({.scope = scope.get(), .note = stored, .initialCategory = {}});
    EXPECT_EQ(edit->favorite(), 0);
    EXPECT_EQ(edit->reminderOn(), 0);
    EXPECT_FALSE(edit->category().has_value()) << "a deleted category is not shown";
    delete edit;

    // An empty title keeps the sheet open with the error; spaces count as a title.
    base->setFocus();
    auto showing = NoteBottomsheet::showAndWait(
        base, {.scope = scope.get(), .note = {}, .initialCategory = {}});
    settle();
    clickButton(QStringLiteral("Create"));
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Note title must have content."));
    ASSERT_NE(sheetTitle(nav), nullptr);
    typeInto(sheetTitle(nav), QStringLiteral("  "));
    clickButton(QStringLiteral("Create"));
    EXPECT_TRUE(eventually([&] {
        // The query compares with exactly two spaces, so it also proves that the title is stored
        // as typed, without trimming.
        return count(QStringLiteral("SELECT COUNT(*) FROM notes WHERE title = '  '")) == 1;
    }));
}

}  // namespace
}  // namespace brevola::test

namespace brevola::test {
namespace {

TEST_F(NotesSectionTest, ACardsPreviewLinkOpensAndTheRestFliesIntoTheNotePage) {
    auto urls = std::make_shared<fakes::FakeUrlLauncher>();
    // controlServices() returns shared state, so a copy is kept and put back in the last line;
    // otherwise later tests in the process would go on using this fake launcher.
    const ControlServices saved = controlServices();
    controlServices().urlLauncher = urls;
    NoteModel linked = note(QStringLiteral("Trip"));
    linked.delta = QStringLiteral(
        R"([{"insert":"example","attributes":{"link":"https://example.org"}},{"insert":" and more\n"}])");
    add(linked);
    NotesScreen* screen = showSection();
    Notes* grid = screen->grid(0);
    NotesGridView* view = grid->view();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    const QRect cell = view->visualRect(grid->model()->index(0, 0));
    auto* cards = qobject_cast<NoteItemDelegate*>(view->itemDelegate());
    QPoint onLink;
    // Where the link lands depends on font and layout, so the cell is probed every two pixels
    // until linkAt() reports one. A null point means "not found yet", which is also what ends both
    // loops after the first hit.
    for (int y = cell.top(); y < cell.bottom() && onLink.isNull(); y += 2) {
        for (int x = cell.left(); x < cell.right() && onLink.isNull(); x += 2) {
            if (!cards->linkAt(cell, grid->model()->recordAt(0), QPoint(x, y)).isEmpty())
                onLink = QPoint(x, y);
        }
    }
    ASSERT_FALSE(onLink.isNull());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onLink);
    settle();
    // One launch with the section still on top shows that a click on the link is not also taken as
    // a click on the card.
    ASSERT_EQ(urls->launches.size(), 1);
    EXPECT_EQ(urls->launches[0].first, QUrl(QStringLiteral("https://example.org")));
    EXPECT_EQ(nav->topPage(), screen);

    // Elsewhere the card opens the page, flying into it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(cell.center().x(), cell.bottom() - 12));
    settle();
    EXPECT_NE(nav->topPage(), screen);
    // Checked before the clock is moved, while the flight still exists.
    EXPECT_EQ(window->findChildren<HeroFlight*>().size(), 1);
    advance(400);
    EXPECT_EQ(urls->launches.size(), 1);
    controlServices() = saved;
}

TEST_F(NotesSectionTest, TheCategoryPageShowsTheCategorysNotesAndAddsThere) {
    // The notes view of category pages is a process-wide setting, so the previous one is kept here
    // and restored at the end.
    const CategoryKindView previous = categoryNotesView();
    installCategoryNotesView();
    CategoriesModel work;
    work.name = QStringLiteral("Work");
    test::waitFor(scope->categories().addCategory(work));
    // No categoryID was set above, so the stored record is read back for the id that the note and
    // the page need.
    work = scope->categories().state().first();
    NoteModel inWork = note(QStringLiteral("Plan"));
    inWork.category = work.categoryID;
    add(inWork);
    add(note(QStringLiteral("Elsewhere")));
    auto* page = new CategoryPage(work, scope.get());
    nav->open(page, {.name = QStringLiteral("categoryPage")});
    settle();
    // Kind 2 is the notes view, which the cast of view(2) to Notes confirms.
    page->setKind(2);
    settle();
    auto* grid = qobject_cast<Notes*>(page->view(2));
    ASSERT_TRUE(grid);
    // "Elsewhere" has no category, so it must be missing here although it is stored as well.
    EXPECT_EQ(shownTitles(grid), QList<QString>{QStringLiteral("Plan")});
    page->searchText()->setText(QStringLiteral("zzz"));
    settle();
    EXPECT_TRUE(shownTitles(grid).isEmpty());
    page->searchText()->clear();
    settle();
    // The add button opens the note sheet for a new note in this category.
    click(page->addButton());
    QLineEdit* title = sheetTitle(nav);
    ASSERT_TRUE(title);
    auto* sheet = title->window()->findChild<NoteBottomsheet*>();
    if (!sheet)
        sheet = qobject_cast<NoteBottomsheet*>(nav->top());
    ASSERT_TRUE(sheet);
    // The sheet must already hold the page's category before anything is chosen in it.
    EXPECT_EQ(sheet->category(), std::optional<QString>(work.categoryID));
    setCategoryNotesView(previous);
}

}  // namespace
}  // namespace brevola::test

// The lists section end to end: from the bottom bar to a new list with items, the card
// expanded, items ticked, added, edited and deleted in place with undo; the favourite and
// delete actions; a highlighted list; the search; reordering cards and items; the category
// page's lists view.
#include "helpers/locale_formats.h"
#include "helpers/skeleton_date_format.h"
#include "tests/app/lists/lists_fixture.h"
#include "views/categories/category_page.h"
#include "views/categories/category_page_views.h"
#include "views/home_pages/home/home.h"
#include "views/home_pages/home/my_bottom_navigation_bar.h"
#include "views/lists/category_lists_view.h"
#include "views/lists/list_bottomsheet.h"
#include "views/lists/list_item_delegate.h"
#include "views/lists/list_items_view.h"
#include "views/lists/lists_app_bar.h"
#include "widgets/expandable_searchbar.h"
#include "widgets/pencil_empty_state.h"
#include "widgets/selectable_chip.h"
#include "widgets/tasks_bottom_sheet_title.h"
#include "widgets/text_controller.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using ListsSectionTest = ListsTest;

// findChild searches only below a widget, so the top widget is also tried as the sheet itself.
// Returns null when neither is one.
ListBottomsheet* sheetOn(Navigator* nav) {
    auto* sheet = nav->top()->findChild<ListBottomsheet*>();
    return sheet ? sheet : qobject_cast<ListBottomsheet*>(nav->top());
}

// Walks one list through its whole life, each stage building on the rows left by the one before.
// The body and the items view are fetched again from the builder after steps that change the card,
// instead of keeping the earlier pointers.
TEST_F(ListsSectionTest, FromTheBottomBarToAListWithItemsEditedInPlace) {
    auto* home = new Home(scope.get());
    nav->replace(home, {.name = QStringLiteral("/")});
    settle();
    // Destination 3 is the lists section, the same index the section's own bar then shows as
    // selected.
    click(home->bottomBar()->destination(3));
    auto* screen = qobject_cast<ListsScreen*>(nav->topPage());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->bottomBar()->selectedIndex(), 3);
    // Each tab has its own builder, 0 for all lists and 1 for the favourites, and each has its own
    // empty text.
    ASSERT_TRUE(screen->builder(0)->showsEmptyState());
    EXPECT_EQ(screen->builder(0)->emptyState()->titleLabel()->text(),
              QStringLiteral("You don't have any Lists."));
    EXPECT_EQ(screen->builder(1)->emptyState()->titleLabel()->text(),
              QStringLiteral("You don't have any favorite Lists."));

    // A new list with two pending items through the sheet.
    click(screen->addButton());
    ListBottomsheet* sheet = sheetOn(nav);
    ASSERT_NE(sheet, nullptr);
    typeInto(sheet->findChild<TasksBottomSheetTitle*>()->field(), QStringLiteral("Groceries"));
    clickButton(QStringLiteral("Add item"));
    ASSERT_TRUE(sheet->addItemsOn());
    QLineEdit* pendingField = sheet->findChild<QLineEdit*>(QStringLiteral("pendingItemField"));
    typeInto(pendingField, QStringLiteral("milk"));
    press(pendingField, Qt::Key_Return);  // Enter with text adds an item, it does not save
    typeInto(pendingField, QStringLiteral("bread"));
    // The second item goes in through the plus button, so both ways of adding a pending item are
    // used.
    click(sheet->findChild<QToolButton*>(QStringLiteral("pendingItemPlus")));
    ASSERT_EQ(sheet->pendingItems().size(), 2);
    // The same sheet is still on top: adding pending items neither saved nor closed it.
    EXPECT_EQ(sheetOn(nav), sheet);
    clickButton(QStringLiteral("Create"));
    // Waits for both items and not just the list, because the list can be found before its items
    // are stored.
    ASSERT_TRUE(eventually([&] {
        auto l = stored(QStringLiteral("Groceries"));
        return l && itemTexts(*l->id).size() == 2;
    }));
    // The assertion above ends the test if the list is missing, so it can be read here without a
    // check.
    const ListModel groceries = *stored(QStringLiteral("Groceries"));
    EXPECT_EQ(itemTexts(*groceries.id), (QList<QString>{"milk", "bread"}));
    ListsStreamBuilder* builder = screen->builder(0);
    EXPECT_EQ(builder->shownTitles(), QList<QString>{QStringLiteral("Groceries")});

    // The card expands on a click; ticking the first item is stored 700 ms later.
    clickCard(builder, 0);
    ASSERT_TRUE(builder->expanded(*groceries.id));
    ListCardBody* body = builder->body(*groceries.id);
    ASSERT_NE(body, nullptr);
    ListItemsView* items = body->itemsView();
    ASSERT_EQ(items->model()->rowCount(), 2);
    // The box is painted by the delegate and is not a widget, so the click goes to the viewport at
    // the rectangle the delegate computes for the row.
    const QRect first = items->visualRect(items->model()->index(0, 0));
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                      ListItemDelegate::boxRect(first).center());
    settle();
    // The tick is still waiting for its 700 ms, so the database has no done item yet.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM listItems WHERE isdone = 'true'")), 0);
    advance(700);
    EXPECT_TRUE(eventually([&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM listItems WHERE isdone = 'true'")) == 1;
    }));
    // The card's own content must follow the stored tick, since its counter is drawn from it.
    EXPECT_EQ(builder->card(*groceries.id)->content().doneCount, 1);

    // The inline row adds an item typed as only spaces, untrimmed, and stays open.
    click(body->addItemButton());
    ASSERT_EQ(builder->inlineListID(), groceries.id);
    body = builder->body(*groceries.id);
    typeInto(body->inlineField(), QStringLiteral("   "));
    EXPECT_FALSE(screen->fabVisible()) << "text in the inline row hides the add button";
    press(body->inlineField(), Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return itemTexts(*groceries.id).size() == 3; }));
    EXPECT_EQ(itemTexts(*groceries.id).last(), QStringLiteral("   "));
    EXPECT_EQ(builder->inlineListID(), groceries.id);
    // The row is still open but its text has been sent, so the add button depends on the text and
    // not on the row.
    EXPECT_TRUE(screen->fabVisible());

    // The pencil edits the second item through the same row.
    items = builder->body(*groceries.id)->itemsView();
    // Row 1 is "bread"; its pencil is a painted area like the box.
    const QRect second = items->visualRect(items->model()->index(1, 0));
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                      ListItemDelegate::editRect(second).center());
    settle();
    ASSERT_TRUE(builder->editingItem());
    body = builder->body(*groceries.id);
    EXPECT_EQ(body->inlineField()->text(), QStringLiteral("bread"));
    EXPECT_EQ(body->inlineField()->placeholderText(), QStringLiteral("Update"));
    // Selects the loaded text, so that typing replaces "bread" instead of adding to it.
    body->inlineField()->selectAll();
    typeInto(body->inlineField(), QStringLiteral("rye bread"));
    click(body->sendButton());
    EXPECT_FALSE(builder->editingItem());
    // The texts come back in id order, so the new text in the middle shows that the item was
    // updated in place and not deleted and added again.
    EXPECT_TRUE(eventually([&] {
        return itemTexts(*groceries.id) == QList<QString>({"milk", "rye bread", "   "});
    }));

    // A double click deletes an item at once; the snackbar's Undo brings it back.
    items = builder->body(*groceries.id)->itemsView();
    // Aims at the text area, because the box and the pencil answer clicks of their own.
    QTest::mouseDClick(
        items->viewport(), Qt::LeftButton, {},
        ListItemDelegate::textRect(items->visualRect(items->model()->index(0, 0))).center());
    settle();
    // Counts the rows of the card's model, not of the database: the item leaves the view at once,
    // while the deletion can still be undone.
    EXPECT_EQ(builder->body(*groceries.id)->items()->rowCount(), 2);
    ASSERT_NE(snackbars->current(), nullptr);
    ASSERT_NE(snackbars->current()->actionButton(), nullptr);
    click(snackbars->current()->actionButton());
    EXPECT_EQ(builder->body(*groceries.id)->items()->rowCount(), 3);
    // Runs past the time at which a deletion is committed, to show that the undone one does not go
    // through late.
    advance(6000);
    EXPECT_EQ(itemTexts(*groceries.id).size(), 3);

    // Favourite: the list shows on the favourites tab.
    click(builder->body(*groceries.id)->favouriteButton());
    // Waits for the favourite to reach the notifier's state before the other tab is opened.
    ASSERT_TRUE(eventually([&] { return stored(QStringLiteral("Groceries"))->favorite == 1; }));
    click(screen->appBar()->chip(1));
    EXPECT_EQ(screen->currentTab(), 1);
    EXPECT_EQ(screen->builder(1)->shownTitles(), QList<QString>{QStringLiteral("Groceries")});

    // Delete the list from its card: gone at once, back with Undo, committed after 5 s.
    click(screen->appBar()->chip(0));
    click(builder->body(*groceries.id)->deleteButton());
    // Checked without waiting, because the card has to go with the click and not with the later
    // commit.
    EXPECT_TRUE(builder->showsEmptyState());
    EXPECT_EQ(snackbarTitle(), QStringLiteral("List deleted"));
    click(snackbars->current()->actionButton());
    EXPECT_EQ(builder->shownTitles(), QList<QString>{QStringLiteral("Groceries")});
    // Deleted a second time and left alone, so that 6000 ms carry it past the 5 s in which Undo
    // works.
    click(builder->body(*groceries.id)->deleteButton());
    advance(6000);
    EXPECT_TRUE(
        eventually([&] { return count(QStringLiteral("SELECT COUNT(*) FROM lists")) == 0; }));
    // The items go with their list, so no rows are left behind without one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM listItems")), 0);
}

// Opens the section twice, first with a list that only tab 0 shows, then with a favourite that
// both tabs show, and expects the card expanded wherever it appears.
TEST_F(ListsSectionTest, AHighlightedListStartsExpandedOnTheTabsThatShowIt) {
    ListModel plain = add(list(QStringLiteral("Plain"), 0));
    ListModel loved = list(QStringLiteral("Loved"), 1);
    loved.favorite = 1;
    loved = add(loved);
    ListsScreen* screen = showSection(plain.id);
    EXPECT_TRUE(screen->builder(0)->expanded(*plain.id));
    EXPECT_NE(screen->builder(0)->card(*plain.id), nullptr);
    // "Plain" is no favourite, so the second tab has no card for it.
    EXPECT_FALSE(screen->builder(1)->card(*plain.id));

    ListsScreen* again = showSection(loved.id);
    EXPECT_TRUE(again->builder(0)->expanded(*loved.id));
    EXPECT_TRUE(again->builder(1)->expanded(*loved.id));
    // Expansion belongs to the screen: the list opened on the earlier one starts closed here.
    EXPECT_FALSE(again->builder(0)->expanded(*plain.id));
    // The header collapses the card; a later refresh does not expand it again.
    click(again->builder(0)->card(*loved.id)->headerButton());
    EXPECT_FALSE(again->builder(0)->expanded(*loved.id));
    again->builder(0)->refresh();
    EXPECT_FALSE(again->builder(0)->expanded(*loved.id));
}

TEST_F(ListsSectionTest, SearchMatchesTitlesOnlyAndStopsReordering) {
    ListModel trip = add(list(QStringLiteral("Trip to Rome"), 0));
    add(list(QStringLiteral("Groceries"), 1));
    addItem(trip, QStringLiteral("passport"), 0);
    ListsScreen* screen = showSection();
    ListsStreamBuilder* builder = screen->builder(0);
    // Mixed case, to show that the search ignores it.
    screen->searchText()->setText(QStringLiteral("rOmE"));
    settle();
    EXPECT_EQ(builder->shownTitles(), QList<QString>{QStringLiteral("Trip to Rome")});
    screen->searchText()->setText(QStringLiteral("passport"));
    settle();
    EXPECT_TRUE(builder->showsEmptyState()) << "item texts are not searched";

    // While a search is typed, neither a long press nor the move keys reorder.
    screen->searchText()->setText(QStringLiteral("r"));
    settle();
    // Both titles contain an "r", so there are two rows that could change places; with one row the
    // checks below would prove nothing.
    ASSERT_EQ(builder->shownTitles().size(), 2);
    ListCardsView* view = builder->view();
    const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    // Long enough for a press to lift a card when no search is typed, so the missing drag comes
    // from the search.
    advance(600);
    EXPECT_FALSE(view->dragging());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    settle();
    view->setFocus();
    // The move keys act on the current row, so it has to be set before the key is sent.
    view->setCurrentIndex(view->model()->index(0, 0));
    press(view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(builder->shownTitles(), (QList<QString>{"Trip to Rome", "Groceries"}));

    // Without a search, Ctrl+Down moves the card and the order is stored.
    screen->searchText()->clear();
    settle();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    press(view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(eventually([&] {
        return builder->shownTitles() == QList<QString>({"Groceries", "Trip to Rome"});
    }));
    // The query selects a single number, so count serves to read it: 1 is the second place,
    // counted from 0.
    EXPECT_EQ(count(QStringLiteral("SELECT listsOrder FROM lists WHERE title = 'Trip to Rome'")),
              1);
}

// Takes three items through a keyboard move, a deletion by key and two swipes, each step starting
// from the rows the last one left.
TEST_F(ListsSectionTest, ItemsMoveFromTheKeyboardAndDeleteByKey) {
    ListModel l = add(list(QStringLiteral("Packing"), 0));
    addItem(l, QStringLiteral("socks"), 0);
    addItem(l, QStringLiteral("shirt"), 1);
    addItem(l, QStringLiteral("hat"), 2);
    ListsScreen* screen = showSection();
    ListsStreamBuilder* builder = screen->builder(0);
    // Expands through the builder and not by a click, since only the items are tested here.
    builder->setExpanded(*l.id, true);
    settle();
    ListItemsView* items = builder->body(*l.id)->itemsView();
    items->setFocus();
    items->setCurrentIndex(items->model()->index(0, 0));
    press(items, Qt::Key_Down, Qt::ControlModifier);
    // Reads by listsItemsOrder, because itemTexts sorts by id and would not show the move.
    ASSERT_TRUE(eventually([&] {
        const auto rows = query(db(), QStringLiteral("SELECT text FROM listItems ORDER BY "
                                                     "listsItemsOrder"));
        return rows.size() == 3 && rows[0].at(0).toString() == QStringLiteral("shirt") &&
               rows[1].at(0).toString() == QStringLiteral("socks");
    }));
    items = builder->body(*l.id)->itemsView();
    items->setFocus();
    // The order is now shirt, socks, hat, so row 2 is "hat".
    items->setCurrentIndex(items->model()->index(2, 0));
    press(items, Qt::Key_Delete);
    EXPECT_EQ(builder->body(*l.id)->items()->rowCount(), 2);
    EXPECT_EQ(snackbarTitle(), currentTexts().itemDeleted());

    // A swipe toward the start deletes at once; a short one slides back.
    items = builder->body(*l.id)->itemsView();
    const QRect row = items->visualRect(items->model()->index(0, 0));
    QTest::mousePress(items->viewport(), Qt::LeftButton, {}, row.center());
    // Toward the start is to the left here. 30 pixels fall short of what deletes, so the row count
    // stays at 2.
    QTest::mouseMove(items->viewport(), row.center() - QPoint(30, 0));
    QTest::mouseRelease(items->viewport(), Qt::LeftButton, {}, row.center() - QPoint(30, 0));
    settle();
    EXPECT_EQ(builder->body(*l.id)->items()->rowCount(), 2);
    // The same rectangle is used again, which works only because the short swipe left the row
    // where it was.
    QTest::mousePress(items->viewport(), Qt::LeftButton, {}, row.center());
    // Half the row's width is far enough to delete, whatever width the window gives the row.
    QTest::mouseMove(items->viewport(), row.center() - QPoint(row.width() / 2, 0));
    QTest::mouseRelease(items->viewport(), Qt::LeftButton, {},
                        row.center() - QPoint(row.width() / 2, 0));
    settle();
    EXPECT_EQ(builder->body(*l.id)->items()->rowCount(), 1);
}

TEST_F(ListsSectionTest, TheBottomBarScrollsBackAndReplacesTheSection) {
    // Twelve lists make the view taller than its window; the assertion on the maximum guards this,
    // as without a scroll range the value would be 0 from the start.
    for (int i = 0; i < 12; ++i) add(list(QStringLiteral("List %1").arg(i), i));
    ListsScreen* screen = showSection();
    QScrollBar* bar = screen->builder(0)->view()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // Tapping the section that is already shown scrolls it to the top instead of opening it again;
    // 1100 ms let the scroll finish.
    screen->tappedItem(3);
    advance(1100);
    EXPECT_EQ(bar->value(), 0);
    // Another destination does change the page: 1 leads to the notes.
    click(screen->bottomBar()->destination(1));
    EXPECT_EQ(nav->topPage()->objectName(), QStringLiteral("notesScreen"));
}

TEST_F(ListsSectionTest, TheCategoryPageShowsItsListsAndAddsToIt) {
    // The category page's lists view is a global setting, so the earlier one is kept and put back
    // at the end.
    const CategoryKindView previous = categoryListsView();
    installCategoryListsView();
    CategoriesModel work;
    work.name = QStringLiteral("Work");
    // The key differs from the name on purpose, so the checks below can tell which of the two a
    // list stores.
    work.categoryID = QStringLiteral("work-key");
    test::waitFor(scope->categories().addCategory(work));
    settle();
    auto* page = new CategoryPage(scope->categories().state().first(), scope.get());
    nav->open(page);
    settle();
    // Kind 1 is the page's lists; the builder is looked up only after the switch.
    page->setKind(1);
    settle();
    auto* builder = page->findChild<ListsStreamBuilder*>();
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(builder->showsEmptyState());
    EXPECT_EQ(builder->emptyState()->titleLabel()->text(),
              QStringLiteral("You don't have any Lists."));

    click(page->addButton());
    ListBottomsheet* sheet = sheetOn(nav);
    ASSERT_NE(sheet, nullptr);
    // A sheet opened from the category page starts with that category, so the new list lands on
    // the page without the user choosing it.
    EXPECT_EQ(sheet->category(), QStringLiteral("work-key"));
    typeInto(sheet->findChild<TasksBottomSheetTitle*>()->field(), QStringLiteral("Sprint"));
    clickButton(QStringLiteral("Create"));
    EXPECT_TRUE(eventually([&] { return builder->shownTitles() == QList<QString>{"Sprint"}; }));
    EXPECT_EQ(stored(QStringLiteral("Sprint"))->category, QStringLiteral("work-key"));
    setCategoryListsView(previous);
}

}  // namespace
}  // namespace brevola::test

namespace brevola::test {
namespace {

TEST_F(ListsSectionTest, OpenPushesTheChecklistPageOfTheList) {
    ListModel l = add(list(QStringLiteral("Errands"), 0));
    // Highlighting the list opens its card, so the body is there without a click.
    ListsScreen* screen = showSection(l.id);
    ListCardBody* body = screen->builder(0)->body(*l.id);
    ASSERT_NE(body, nullptr);
    // The expected date is built with the app's own format and display locale, so the check holds
    // whatever locale the machine uses. The date is the default of the fixture's list helper.
    EXPECT_EQ(
        body->createdLabel()->text(),
        QStringLiteral("Created ") + SkeletonDateFormat(QStringLiteral("yMd"), displayDateLocale())
                                         .format(DateTime(2024, 1, 1)));
    click(body->openButton());
    advance(400);  // the card's flight
    ASSERT_NE(nav->topRoute(), nullptr);
    EXPECT_EQ(nav->topRoute()->settings().name, QStringLiteral("listScreen"));
    // A new page lies over the section; the route's name alone would not show that the page had
    // changed.
    EXPECT_NE(nav->topPage(), screen);
}

// Opens the row on an item, changes that item elsewhere, then saves the row. Writing back the item
// as it was when the row opened would undo the tick and the move.
TEST_F(ListsSectionTest, TheInlineRowChangesOnlyTheTextOfTheItemAsItIsNow) {
    const ListModel l = add(list(QStringLiteral("Chores")));
    addItem(l, QStringLiteral("dishes"), 0);
    addItem(l, QStringLiteral("floor"), 1);
    ListsScreen* screen = showSection();
    ListsStreamBuilder* builder = screen->builder(0);
    clickCard(builder, 0);
    ListItemsView* items = builder->body(*l.id)->itemsView();
    QTest::mouseClick(
        items->viewport(), Qt::LeftButton, {},
        ListItemDelegate::editRect(items->visualRect(items->model()->index(0, 0))).center());
    settle();
    ASSERT_TRUE(builder->editingItem());
    // While the row is open the item is ticked and moved below the other.
    QTest::mouseClick(
        items->viewport(), Qt::LeftButton, {},
        ListItemDelegate::boxRect(items->visualRect(items->model()->index(0, 0))).center());
    // Lets the tick be reported and stored before the reordering, so the reordered models already
    // carry it.
    advance(700);
    ASSERT_TRUE(eventually([&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM listItems WHERE isdone = 'true'")) == 1;
    }));
    // Works on a copy of the state. Reversed, it reads floor, dishes, which gives "dishes" the
    // order 1.
    QList<ListItemModel> moved = scope->listItems().state();
    std::reverse(moved.begin(), moved.end());
    test::waitFor(scope->listItems().reorderListItems(moved, *l.id));
    settle();

    // Fetched again, since the tick and the move have changed the card after the row was opened.
    ListCardBody* body = builder->body(*l.id);
    body->inlineField()->selectAll();
    typeInto(body->inlineField(), QStringLiteral("all dishes"));
    press(body->inlineField(), Qt::Key_Return);
    // The id order ignores the move, so the edited item is still the first text.
    ASSERT_TRUE(eventually([&] { return itemTexts(*l.id).first() == "all dishes"; }));
    const auto rows = query(
        db(),
        QStringLiteral("SELECT isdone, listsItemsOrder FROM listItems WHERE text = 'all dishes'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().at(0).toString(), QStringLiteral("true"));
    // 1 is the place given by the reordering; the item stood at 0 when the row was opened.
    EXPECT_EQ(rows.first().at(1).toInt(), 1);
}

}  // namespace
}  // namespace brevola::test

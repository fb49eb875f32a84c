// The categories section, its editor sheet and a category's page as a user drives them:
// from the bottom bar to a new category, its page, a task added there, the edit and the
// delete with its question; then the sheet's edge cases, the page's kinds, drags and search,
// and the keyboard.

#include "tests/app/categories/categories_fixture.h"

#include "models/activity_icons.h"
#include "services/database/task_database.h"
#include "views/categories/category_page_views.h"
#include "views/categories/category_rows.h"
#include "views/drawer/drawer_host.h"
#include "views/drawer/home_drawer.h"
#include "views/home_pages/home/my_bottom_navigation_bar.h"
#include "views/task_list/task_list_view.h"
#include "views/task_list/task_rows_model.h"
#include "views/task_list/tasks_stream_builder.h"
#include "widgets/c_button.h"
#include "widgets/expandable_searchbar.h"
#include "widgets/hero_flight.h"
#include "widgets/pencil_empty_state.h"
#include "widgets/text_controller.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace brevola::test {
namespace {

// The default key is evaluated anew at each call, so two records made without a key argument never
// share one by accident.
CategoriesModel named(QString name, std::optional<qint64> id, QString key = Uuid::v1()) {
    CategoriesModel c;
    c.name = std::move(name);
    c.id = id;
    c.categoryID = std::move(key);
    return c;
}

TEST(CategoryRows, ReorderAndKeysThatStayWithTheRow) {
    const QList<CategoriesModel> three = {named(QStringLiteral("a"), 1),
                                          named(QStringLiteral("b"), 2),
                                          named(QStringLiteral("c"), 3)};
    // The target is a gap counted before the row is taken out, from 0 in front of the first row to
    // 3 behind the last. So 0 to 3 turns abc into bca, while 1 to 2 and 0 to 1 drop a row into the
    // gap right behind itself and change nothing. A source outside the list, such as 5, leaves the
    // order alone.
    struct Case {
        int from, to;
        QString order;
    };
    for (const Case& k : {Case{0, 3, QStringLiteral("bca")}, Case{2, 0, QStringLiteral("cab")},
                          Case{1, 2, QStringLiteral("abc")}, Case{0, 1, QStringLiteral("abc")},
                          Case{5, 0, QStringLiteral("abc")}}) {
        QString got;
        for (const CategoriesModel& c : reorderedCategories(three, k.from, k.to)) got += c.name;
        EXPECT_EQ(got, k.order) << k.from << " -> " << k.to;
    }
    // Stored: by the local id; not stored: by the key, which moves with it; neither: by
    // its place among such records.
    EXPECT_EQ(categoryRowKey(named(QStringLiteral("a"), 7)), QStringLiteral("cat_id_7"));
    const CategoriesModel unsaved = named(QStringLiteral("u"), std::nullopt, QStringLiteral("k1"));
    const CategoriesModel bare = named(QStringLiteral("b"), std::nullopt, QString());
    // The bare record is third in the list yet gets cat_obj_0, because only records with neither
    // id nor key are counted.
    EXPECT_EQ(categoryRowKeys({unsaved, three[0], bare}),
              (QStringList{QStringLiteral("cat_fid_k1"), QStringLiteral("cat_id_1"),
                           QStringLiteral("cat_obj_0")}));
    // The same unsaved record has moved from index 0 to index 2 and keeps its key.
    EXPECT_EQ(categoryRowKeys({three[0], bare, unsaved}).at(2), QStringLiteral("cat_fid_k1"));
}

// The whole road: bottom bar, a new category with an icon, its page, a task added there,
// the edit and the delete with its question.
TEST_F(CategoriesTest, FromTheBottomBarToACategoryWithATaskThenEditAndDelete) {
    // With the opener cleared and the sheet installed for this scope, the page's add button brings
    // up a sheet that can be typed into. The add button test further down reads recorded requests
    // instead.
    TaskBottomsheet::setOpener({});
    installTaskBottomsheet(scope.get());
    Home* home = showHome();
    click(home->bottomBar()->destination(2));
    auto* screen = top<CategoriesScreen>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(nav->count(), 1);  // the section took the place of the tasks
    EXPECT_EQ(screen->bottomBar()->selectedIndex(), 2);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return screen->categories()->showsEmptyState();
    }));
    EXPECT_EQ(screen->categories()->emptyState()->titleLabel()->text(),
              QStringLiteral("You don't have any Categories."));

    // Add: the sheet with the name focused; an icon from its menu; Enter saves.
    clickButton(QStringLiteral("Add new category"));
    auto* sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(QApplication::focusWidget(), sheet->nameField());
    EXPECT_EQ(sheet->saveButton()->labelWidget()->text(), QStringLiteral("Create"));
    EXPECT_EQ(sheet->chosenIcon(), activityIcons().first().first);
    click(sheet->iconButton());
    ASSERT_TRUE(sheet->iconMenuOpen());
    EXPECT_EQ(sheet->iconMenu()->model()->rowCount(), activityIcons().size());
    // The menu starts on the first icon, so one step to the right and Return choose the entry at
    // index 1 and close the menu.
    QTest::keyClick(sheet->iconMenu(), Qt::Key_Right);
    QTest::keyClick(sheet->iconMenu(), Qt::Key_Return);
    EXPECT_FALSE(sheet->iconMenuOpen());
    const QString icon = activityIcons().at(1).first;
    EXPECT_EQ(sheet->chosenIcon(), icon);
    sheet->nameField()->setFocus();
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Work"));
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(openSheet());  // closed first
    // The sheet is gone before the row has come back from the store, so the row is polled for
    // instead of expected at once.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return screen->categories()->rowsModel()->rowCount() == 1;
    }));
    ASSERT_EQ(stored().size(), 1);
    const CategoriesModel work = stored().first();
    EXPECT_EQ(work.name, QStringLiteral("Work"));
    EXPECT_EQ(work.iconKey, icon);
    EXPECT_EQ(work.order, 0);

    // A click on the row pushes its page; its add button opens the task sheet in it.
    clickRow(screen->categories()->listView(), 0);
    auto* page = top<CategoryPage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->category().categoryID, work.categoryID);
    EXPECT_EQ(page->appBar()->titleLabel()->text(), QStringLiteral("Tasks"));
    click(page->addButton());
    // The title field is looked up by its accessible name and role, so this also fails if the
    // field loses either.
    QWidget* title = find(QStringLiteral("Enter Task"), QAccessible::EditableText);
    ASSERT_TRUE(title);
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Write the plan"));
    QTest::keyClick(title, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return page->tasksView()->rowsModel()->rowCount() == 1;
    }));
    // Read from the database and not from the page's model, which shows that the task was stored
    // together with its category's key.
    const QList<TaskModel> tasks = test::waitFor(TaskDatabase::getTasks());
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks.first().category, work.categoryID);

    // Back (Escape) to the section; the row's menu edits: the name emptied is stored too.
    QTest::keyClick(page, Qt::Key_Escape);
    settle();
    ASSERT_EQ(top<CategoriesScreen>(), screen);
    // The last argument asks for the row's menu instead of a plain click, which would push the
    // page.
    clickRow(screen->categories()->listView(), 0, true);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Update"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Delete"));
    // Triggering an action from code does not close its popup, so the menu is closed by hand
    // before the sheet is used.
    menu->actions().at(0)->trigger();
    menu->close();
    settle();
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->nameField()->text(), QStringLiteral("Work"));
    EXPECT_EQ(sheet->chosenIcon(), icon);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("categorySheetHeading"))->text(),
              QStringLiteral("Update"));
    EXPECT_EQ(sheet->saveButton()->labelWidget()->text(), QStringLiteral("Update"));
    // An edit accepts an empty name, unlike a new category, where saving with nothing typed stores
    // no record.
    sheet->nameField()->clear();
    click(sheet->saveButton());
    ASSERT_TRUE(waitUntil([&] {
        settle();
        // The emptiness check guards first(), which must not be called on an empty list.
        return !stored().isEmpty() && stored().first().name.isEmpty();
    }));
    EXPECT_EQ(scope->categories().state().first().name, QString());

    // Delete asks first: Cancel keeps it, Yes deletes it and the empty state shows at once.
    for (const QString& answer : {QStringLiteral("Cancel"), QStringLiteral("Yes")}) {
        screen->categories()->openMenu(0)->actions().at(1)->trigger();
        settle();
        clickButton(answer);
        settle();
    }
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return stored().isEmpty();
    }));
    EXPECT_TRUE(screen->categories()->showsEmptyState());
}

TEST_F(CategoriesTest, TheSheetCreatesOnlyWithANameAndStoresBlanksAsTyped) {
    CategoriesScreen* screen = showScreen();
    struct Case {
        QString typed;
        int stored;
    };
    // Nothing typed closes the sheet and stores no record; three spaces count as a name and are
    // stored untrimmed. The number is the total in the store after the round, not the number added
    // by it.
    for (const Case& k : {Case{QString(), 0}, Case{QStringLiteral("   "), 1}}) {
        click(screen->addButton());
        auto* sheet = openSheet();
        ASSERT_TRUE(sheet);
        QTest::keyClicks(sheet->nameField(), k.typed);
        click(sheet->saveButton());
        EXPECT_FALSE(openSheet());
        ASSERT_TRUE(waitUntil([&] {
            settle();
            return stored().size() == k.stored;
        }));
    }
    EXPECT_EQ(stored().first().name, QStringLiteral("   "));
    // The icon was never touched in this test, so the first entry of the list is what gets stored.
    EXPECT_EQ(stored().first().iconKey, activityIcons().first().first);
    // Escape dismisses the sheet without saving.
    click(screen->addButton());
    auto* sheet = openSheet();
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Dropped"));
    nav->maybePop();
    settle();
    EXPECT_FALSE(openSheet());
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(CategoriesTest, RowsFollowTheNotifierAndADropReorders) {
    addCategory(QStringLiteral("First"));
    addCategory(QStringLiteral("Second"));
    addCategory(QStringLiteral("Third"));
    CategoriesScreen* screen = showScreen();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return screen->categories()->rowsModel()->rowCount() == 3;
    }));
    // Taken before the move, so that the last check can tell that the key went along with the row
    // from 0 to 2.
    const QString firstKey = screen->categories()->rowsModel()->keyAt(0);
    // The target 3 is the gap behind the last of three rows, which puts the moved row at index 2
    // once its old place has closed up.
    screen->categories()->reorder(0, 3);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        const QList<CategoriesModel> rows = stored();
        return rows.size() == 3 && rows.at(2).name == QStringLiteral("First");
    }));
    QStringList names;
    // Name and order are joined to check both at once. The orders run from 0 without gaps after
    // the drop, so Third, which was the last row, now holds 1.
    for (const CategoriesModel& c : stored()) names << c.name + QString::number(c.order);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Second0"), QStringLiteral("Third1"),
                                  QStringLiteral("First2")}));
    EXPECT_EQ(screen->categories()->rowsModel()->rowOfKey(firstKey), 2);

    // From the keyboard: Ctrl+Up moves the current row up.
    AppReorderableListView* list = screen->categories()->listView();
    list->setFocus();
    // First sits at row 2 after the drop, so one step up has to store it at index 1.
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return stored().at(1).name == QStringLiteral("First");
    }));
}

// Every control has a name and a role; Tab reaches the list; Enter opens the row's page,
// Right then Enter its menu; the menu's entries work from the keyboard.
TEST_F(CategoriesTest, KeyboardAndAccessibilityTree) {
    addCategory(QStringLiteral("Work"), QStringLiteral("reading"));
    CategoriesScreen* screen = showScreen();
    // Without an active window no widget has the keyboard focus, and the Tab loop below depends on
    // QApplication::focusWidget().
    window->activateWindow();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return screen->categories()->rowsModel()->rowCount() == 1;
    }));
    EXPECT_TRUE(unnamedControlsIn(screen).isEmpty())
        << unnamedControlsIn(screen).join(' ').toStdString();
    AppReorderableListView* list = screen->categories()->listView();
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(list)->child(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Work"));

    bool reached = false;
    // The walk starts from the focused widget, or from the screen if there is none, and gives up
    // after 20 steps, so a list that Tab cannot reach fails the test instead of hanging it.
    for (int i = 0; i < 20 && !reached; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen,
                        Qt::Key_Tab);
        reached = QApplication::focusWidget() == list;
    }
    ASSERT_TRUE(reached);
    list->setCurrentIndex(list->model()->index(0, 0));
    // Right moves from the row itself to its options button. The current index stays the same, so
    // the accessible text has to change for a screen reader to notice the move.
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Work, Category options"));
    QTest::keyClick(list, Qt::Key_Return);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // An open popup would be in the way of the keys that follow. Left then goes back from the
    // options to the row, otherwise Return would open the menu again.
    menu->close();
    settle();
    QTest::keyClick(list, Qt::Key_Left);
    QTest::keyClick(list, Qt::Key_Return);
    auto* page = top<CategoryPage>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(unnamedControlsIn(page).isEmpty())
        << unnamedControlsIn(page).join(' ').toStdString();
    page->leave();
    settle();

    // The add button from the keyboard opens the sheet; its controls are named too.
    screen->addButton()->setFocus();
    QTest::keyClick(screen->addButton(), Qt::Key_Space);
    settle();
    auto* sheet = openSheet();
    ASSERT_TRUE(sheet);
    // The icon menu is opened first so that its controls are part of the check as well.
    sheet->toggleIconMenu();
    EXPECT_TRUE(unnamedControlsIn(sheet).isEmpty())
        << unnamedControlsIn(sheet).join(' ').toStdString();
}

// Puts one stored category at the tests' disposal and replaces the notes view by a recorder, so
// that the notes' add button can be checked without a notes editor.
class CategoryPageTest : public CategoriesTest {
protected:
    void SetUp() override {
        CategoriesTest::SetUp();
        qint64 id = addCategory(QStringLiteral("Home"));
        // The record comes from the notifier's state and gets the id that adding it returned, so
        // the page is built from a category that is known to be stored.
        category = scope->categories().state().first();
        category.id = id;
        // The setter hands back the view installed before, which TearDown puts in place again. The
        // lambda holds this, so it must not stay installed once the fixture is gone.
        previousNotes =
            setCategoryNotesView({.view = {}, .add = [this](QWidget*, const QString& key) {
                                      notesAdded << key;
                                  }});
    }
    void TearDown() override {
        setCategoryNotesView(previousNotes);
        CategoriesTest::TearDown();
    }
    // A blank page goes underneath first, so that leaving the category page has somewhere to
    // return to, as the search test does with its second Escape.
    CategoryPage* showPage() {
        nav->open(new QWidget, {.name = QStringLiteral("/")});
        auto* page = new CategoryPage(category, scope.get());
        nav->open(page);
        window->show();
        settle();
        return page;
    }
    // A press, a move by dx and a release over a widget, as a pointer drags.
    void drag(QWidget* w, int dx, int dy = 0) {
        const QPoint from = w->rect().center();
        const QPoint to = from + QPoint(dx, dy);
        // The event goes straight to the widget, past any hit testing. On release the left button
        // is still the event's button, but the set of held buttons is already empty, as with a
        // real mouse.
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, {});
            QApplication::sendEvent(w, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        settle();
    }

    CategoriesModel category;
    QStringList notesAdded;
    CategoryKindView previousNotes;
};

TEST_F(CategoryPageTest, KindsWrapByArrowsAndDrags) {
    CategoryPage* page = showPage();
    EXPECT_EQ(page->kind(), 0);
    EXPECT_FALSE(page->heroEnabled());
    // Time is moved on by hand: the page allows hero flights only 300 ms after it was shown.
    advance(300);
    EXPECT_TRUE(page->heroEnabled());
    // Right on the tasks shows the notes; left on the notes the tasks.
    drag(page->tasksView()->listView()->viewport(), 40);
    EXPECT_EQ(page->kind(), 2);
    EXPECT_EQ(page->appBar()->titleLabel()->text(), QStringLiteral("Notes"));
    drag(page->view(2), -40);
    EXPECT_EQ(page->kind(), 0);
    drag(page->view(0), 2);  // not more than 2: nothing
    EXPECT_EQ(page->kind(), 0);
    // The 6 pixels sideways are above the limit of the line before, so it is the 60 downwards that
    // keep the kind.
    drag(page->view(0), 6, 60);  // mostly upright: a row moved or a scroll, not a switch
    EXPECT_EQ(page->kind(), 0);
    struct Step {
        QToolButton* button;
        int kind;
    };
    // Back twice and on twice from the tasks gives 2, 1, 2 and 0, which passes the wrap in both
    // directions. The buttons are looked up once, so they have to stay the same objects while the
    // kind changes.
    for (const Step& s :
         {Step{page->appBar()->previousButton(), 2}, Step{page->appBar()->previousButton(), 1},
          Step{page->appBar()->nextButton(), 2}, Step{page->appBar()->nextButton(), 0}}) {
        click(s.button);
        EXPECT_EQ(page->kind(), s.kind);
    }
    // The search hint follows the kind.
    page->setKind(1);
    EXPECT_EQ(page->appBar()->searchBar()->field()->placeholderText(),
              QStringLiteral("Search in List content"));
    page->setKind(2);
    EXPECT_EQ(page->appBar()->searchBar()->field()->placeholderText(),
              QStringLiteral("Search in Task content"));
}

TEST_F(CategoryPageTest, ASidewaysDragOfALiftedRowMovesTheRowNotThePage) {
    for (const char* title : {"Paint the fence", "Mow the lawn"}) {
        TaskModel t = task(QString::fromUtf8(title));
        t.category = category.categoryID;
        addTask(t);
    }
    CategoryPage* page = showPage();
    TaskListView* list = page->tasksView()->listView();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return page->tasksView()->rowsModel()->rowCount() == 2;
    }));
    QWidget* w = list->viewport();
    const QPoint from = list->visualRect(list->model()->index(0, 0)).center();
    // The fixture's drag() sends press and move without a pause. Here the long press has to run
    // out in between, so the events are sent one by one.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    advance(int(TaskListView::kLongPress.count()));
    ASSERT_TRUE(list->dragging());
    // A move of 60 sideways and only 4 down would switch the kind if no row were lifted.
    send(QEvent::MouseMove, from + QPoint(60, 4), Qt::LeftButton);
    settle();
    EXPECT_EQ(page->kind(), 0) << "the lifted row owns the drag";
    send(QEvent::MouseButtonRelease, from + QPoint(60, 4), Qt::NoButton);
    settle();
    EXPECT_FALSE(list->dragging());
    EXPECT_EQ(page->kind(), 0);
}

TEST_F(CategoryPageTest, AnOpenedTaskFliesIntoItsPageOnlyOnceTheHeroIsEnabled) {
    TaskModel a = task(QStringLiteral("Paint the fence"));
    a.category = category.categoryID;
    addTask(a);
    CategoryPage* page = showPage();
    TasksStreamBuilder* tasks = page->tasksView();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return tasks->rowsModel()->rowCount() == 1;
    }));
    // One copy of the record serves both openings, so only the time that has passed differs
    // between them.
    const TaskModel shown = tasks->rowsModel()->recordAt(0);
    // Counts the flights below the window, so an object that has landed but is not yet deleted
    // still counts.
    auto flights = [&] {
        return window->findChildren<HeroFlight*>().size();
    };
    // In its first 300 ms the page opens the task without a flight.
    tasks->listView()->onAction(shown, RowPart::open);
    settle();
    EXPECT_EQ(flights(), 0);
    // The missing flight alone would also fit a task that did not open, so the new top page is
    // checked too.
    ASSERT_NE(nav->topPage(), page);
    nav->pop();
    advance(300);
    tasks->listView()->onAction(shown, RowPart::open);
    settle();
    EXPECT_EQ(flights(), 1);
    QWidget* taskPage = nav->topPage();
    ASSERT_NE(taskPage, page);
    EXPECT_FALSE(taskPage->isVisible()) << "the page appears when the shuttle lands";
    advance(320);
    // Objects given to deleteLater() go only when their DeferredDelete event is delivered. It is
    // forced here, otherwise the landed flight could still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(flights(), 0);
    EXPECT_TRUE(taskPage->isVisible());
}

TEST_F(CategoryPageTest, SearchFiltersHidesTheAddButtonAndEscapeClosesItFirst) {
    TaskModel a = task(QStringLiteral("Paint the fence"));
    a.category = category.categoryID;
    addTask(a);
    TaskModel b = task(QStringLiteral("Water the plants"), 1);
    b.category = category.categoryID;
    addTask(b);
    // Its title matches the search below as well, so the single row left at the end also shows
    // that the category still limits the list while searching.
    addTask(task(QStringLiteral("Paint elsewhere"), 2));  // another category's
    CategoryPage* page = showPage();
    TasksStreamBuilder* tasks = page->tasksView();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return tasks->rowsModel()->rowCount() == 2;
    }));
    click(page->appBar()->searchBar()->searchButton());
    advance(300);
    EXPECT_TRUE(page->searchOpen());
    EXPECT_FALSE(page->addButton()->isVisible());
    // The search is shared: typed on the notes, it filters the tasks as well.
    page->setKind(2);
    // The blanks around the word and its small first letter do not matter: the row found is Paint
    // the fence, and Water the plants drops out.
    page->searchText()->setText(QStringLiteral("  paint "));
    page->setKind(0);
    settle();
    EXPECT_EQ(tasks->rowsModel()->rowCount(), 1);
    // Escape closes the search first (its text goes 300 ms later), then leaves.
    QTest::keyClick(page, Qt::Key_Escape);
    advance(300);
    EXPECT_FALSE(page->searchOpen());
    EXPECT_TRUE(page->addButton()->isVisible());
    EXPECT_EQ(page->searchText()->text(), QString());
    EXPECT_EQ(top<CategoryPage>(), page);
    // The search is closed by now, so the same key leaves the page.
    QTest::keyClick(page, Qt::Key_Escape);
    settle();
    EXPECT_NE(top<CategoryPage>(), page);
}

TEST_F(CategoryPageTest, TheAddButtonOpensTheShownKindsSheetInThisCategory) {
    CategoryPage* page = showPage();
    click(page->addButton());
    ASSERT_EQ(sheetRequests.size(), 1u);
    // A request without a task asks for a new one, and the category's key goes along to preset it.
    EXPECT_FALSE(sheetRequests[0].task);
    EXPECT_EQ(sheetRequests[0].initialCategory, category.categoryID);
    page->setKind(2);
    click(page->addButton());
    // This list is filled by the recorder from SetUp, which receives the key of the page's
    // category.
    EXPECT_EQ(notesAdded, QStringList{category.categoryID});
    // The lists' view is not installed: the page says what the kind is, the button does
    // nothing.
    page->setKind(1);
    EXPECT_EQ(qobject_cast<QLabel*>(page->view(1))->text(), QStringLiteral("Lists"));
    click(page->addButton());
    // Still the one request from the tasks, so neither the notes nor the lists fell back to the
    // task sheet.
    EXPECT_EQ(sheetRequests.size(), 1u);
}

}  // namespace
}  // namespace brevola::test

namespace brevola::test {
namespace {

TEST_F(CategoriesTest, AFailedStoreIsShownNotPassedOffAsSaved) {
    CategoriesScreen* screen = showScreen();
    // A store that refuses the row, as a full disk would.
    exec(db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON categories "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    click(screen->addButton());
    CategoriesBottomsheet* sheet = openSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Lost?"));
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [&] {
            settle();
            return snackbars->current() != nullptr;
        },
        3000));
    EXPECT_EQ(snackbars->current()->titleLabel()->text(), QStringLiteral("Something went wrong"));
    // The notifier's state has to stay empty too, or the section would show a row that the store
    // does not hold.
    EXPECT_TRUE(scope->categories().state().isEmpty());
    exec(db(), QStringLiteral("DROP TRIGGER refuse"));
}

TEST_F(CategoriesTest, TheLeftEdgeOpensTheDrawerAndTheBottomBarMovesOn) {
    addCategory(QStringLiteral("Work"));
    CategoriesScreen* screen = showScreen();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return screen->categories()->rowsModel()->rowCount() == 1;
    }));
    QWidget* viewport = screen->categories()->listView()->viewport();
    // The x is 20 from the screen's left edge, mapped into the viewport, as the edge zone belongs
    // to the screen. The y is the viewport's own 20, which puts the press on the first row, where
    // a release could open a page.
    const QPoint from(viewport->mapFrom(screen, QPoint(20, 0)).x(), 20);
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(viewport, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(60, 2), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(60, 2), Qt::NoButton);
    advance(300);
    EXPECT_TRUE(screen->drawer()->isOpen());
    EXPECT_EQ(top<CategoriesScreen>(), screen);  // the release opened no page
    screen->drawer()->close();
    advance(300);

    screen->tappedItem(2);  // this section again: stays
    // The long wait leaves time for a delayed change of page, which would show up in the next
    // check.
    advance(1000);
    EXPECT_EQ(top<CategoriesScreen>(), screen);
    click(screen->bottomBar()->destination(0));
    EXPECT_TRUE(top<Home>());
    // The tasks replace the section instead of being stacked on it, so the count stays at one.
    EXPECT_EQ(nav->count(), 1);
}

}  // namespace
}  // namespace brevola::test

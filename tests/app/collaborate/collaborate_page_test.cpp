// The shared-items page and its cards, driven by clicks and keys.
#include "tests/app/collaborate/collaborate_fixture.h"

#include <QLineEdit>
#include <QListView>

namespace brevola::test {
namespace {

// These tests open the shared-items page over a prepared store and work its cards with the mouse
// and keys. SetUp fills both tabs before a test calls openPage, because each tab loads its items
// when it is made; a test that wants other items must change the store before that call too. Kind
// and search only filter what a tab has loaded, so the tests count store->loads to tell filtering
// from a real query. Ticks, leaving and deleting are read from the store's write log.
class CollaboratePageTest : public CollaborateTest {
protected:
    void SetUp() override {
        CollaborateTest::SetUp();
        // Buy Milk is from January and Call from May, but they are stored in that order, so a list
        // showing Call first must have sorted them by date.
        CollaborateModel a = record("a", CollaborateType::task, "Buy Milk", DateTime(2024, 1, 1));
        a.text = QStringLiteral("two litres");
        CollaborateModel b = record("b", CollaborateType::task, "Call", DateTime(2024, 5, 1));
        // The mixed case shows that the sender is displayed as stored while the search ignores
        // case.
        b.sender = QStringLiteral("Zed@Example.com");
        CollaborateModel n = record("n", CollaborateType::note, "Plan", DateTime(2024, 2, 1));
        n.text = QStringLiteral(R"([{"insert":"secret words\n"}])");
        store->received = {a, b, n};
        CollaborateModel s = record("s", CollaborateType::list, "Trip", DateTime(2024, 3, 1));
        s.sender = session->email;
        store->sent = {s};
    }
    QStringList titles(CollaborateListView* list) {
        QStringList out;
        for (const CollaborateModel& m : list->shown()) out << m.title;
        return out;
    }
    // visualRect answers in viewport coordinates, so the click must go to the viewport and not to
    // the view. The tick box is hit 20 pixels inside the left edge, the trailing icon 20 pixels
    // inside the right edge, and the body in the middle.
    void clickCard(CollaborateListView* list, int row, CollaborateCardDelegate::Part part) {
        QListView* view = list->view();
        const QRect r = view->visualRect(view->model()->index(row, 0));
        const QPoint at = part == CollaborateCardDelegate::Part::box
                              ? QPoint(r.left() + 20, r.center().y())
                          : part == CollaborateCardDelegate::Part::trailing
                              ? QPoint(r.right() - 20, r.center().y())
                              : r.center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
};

TEST_F(CollaboratePageTest, TabsKindsAndSearchShowTheMatchingCardsNewestFirst) {
    CollaboratePage* page = openPage();
    CollaborateListView* received = page->list(0);
    EXPECT_EQ(store->loads, 2);  // both tabs load once when made
    EXPECT_EQ(titles(received), (QStringList{"Call", "Buy Milk"}));
    // A card's accessible text is its title and its subtitle joined by a comma.
    EXPECT_EQ(received->model()->data(received->model()->index(0, 0), Qt::AccessibleTextRole),
              QStringLiteral("Call, From Zed@Example.com"));

    clickButton(currentTexts().notes());
    EXPECT_EQ(titles(received), QStringList{"Plan"});
    clickButton(currentTexts().tasks());
    EXPECT_EQ(titles(received), (QStringList{"Call", "Buy Milk"}));
    EXPECT_EQ(store->loads, 2);  // kinds filter what is loaded

    // The search: any case, in title, text and sender; the note's stored JSON is searched too.
    click(button(QStringLiteral("Search")));
    ASSERT_TRUE(page->searchField()->hasFocus());
    // The title is Buy Milk; the match comes from its text, "two litres".
    typeInto(page->searchField(), QStringLiteral("LITRES"));
    EXPECT_EQ(titles(received), QStringList{"Buy Milk"});
    page->searchField()->setText(QStringLiteral("zed@"));
    EXPECT_EQ(titles(received), QStringList{"Call"});
    // The blank is not trimmed away to an empty search, which would have kept Call in the list as
    // well.
    page->searchField()->setText(QStringLiteral(" "));  // blanks match only titles with blanks
    EXPECT_EQ(titles(received), QStringList{"Buy Milk"});
    page->searchField()->setText(QStringLiteral("nothing like it"));
    EXPECT_TRUE(titles(received).isEmpty());
    EXPECT_TRUE(received->emptyState()->isVisible());
    // The old search still applies when the kind changes; it is replaced afterwards, and both
    // filters then work together.
    clickButton(currentTexts().notes());
    page->searchField()->setText(QStringLiteral("SECRET"));
    EXPECT_EQ(titles(received), QStringList{"Plan"});
    click(button(QStringLiteral("Close search")));
    EXPECT_FALSE(page->searching());
    // The kind is chosen while Received is in front, and Sent then shows its list: the two tabs
    // share one kind.
    clickButton(currentTexts().lists());

    clickButton(currentTexts().sent());
    EXPECT_EQ(page->tabIndex(), 1);
    EXPECT_TRUE(page->list(1)->isVisible());
    EXPECT_EQ(titles(page->list(1)), QStringList{"Trip"});
    // The subtitle of a sent item names all its receivers, here including the user's own address.
    EXPECT_EQ(page->list(1)->model()->subtitle(page->list(1)->shown()[0]),
              QStringLiteral("To me@example.com, bob@example.com"));
    EXPECT_EQ(store->loads, 2);  // switching tabs does not reload
}

TEST_F(CollaboratePageTest, AnEmptyListQueriesAtEveryLoadAndAFullOneOnlyOnRefresh) {
    store->received.clear();
    CollaboratePage* page = openPage();
    CollaborateListView* received = page->list(0);
    CollaborateListView* sent = page->list(1);
    // Opening the page has already loaded both tabs, so later loads are counted from here.
    const int before = store->loads;
    received->loadData();
    settle();
    EXPECT_EQ(store->loads, before + 1);
    EXPECT_TRUE(received->emptyState()->isVisible());
    // Sent holds one item, so loadData keeps it and does not query. F5 below queries regardless.
    sent->loadData();
    settle();
    EXPECT_EQ(store->loads, before + 1);
    pressOn(sent->view(), Qt::Key_F5);
    EXPECT_EQ(store->loads, before + 2);
}

TEST_F(CollaboratePageTest, ATaskCardTicksAtOnceAndTheTrailingIconsDeleteOrLeave) {
    CollaboratePage* page = openPage();
    CollaborateListView* received = page->list(0);
    // Row 0 is Call, the newest task, with id b.
    clickCard(received, 0, CollaborateCardDelegate::Part::box);
    EXPECT_EQ(store->writes, QStringList{"done b 1"});
    // The flag itself flips at once; only doneShown, the value that is drawn, lags behind.
    EXPECT_TRUE(received->model()->done(received->shown()[0]));
    // The box cross-fades to the new flag over 500 ms.
    EXPECT_LT(received->model()->doneShown(received->shown()[0]), 0.1);
    // 250 of 500 ms gives about 0.5. Another 270 makes 520, past the end, where the value must be
    // exactly 1.
    time.advance(std::chrono::milliseconds(250));
    settle();
    EXPECT_NEAR(received->model()->doneShown(received->shown()[0]), 0.5, 0.1);
    time.advance(std::chrono::milliseconds(270));
    settle();
    EXPECT_DOUBLE_EQ(received->model()->doneShown(received->shown()[0]), 1.0);
    // Space acts on the current card, so the index has to be set first.
    received->view()->setCurrentIndex(received->model()->index(0, 0));
    pressOn(received->view(), Qt::Key_Space);
    EXPECT_EQ(store->writes.last(), QStringLiteral("done b 0"));

    // Leave: asked first; Cancel changes nothing, Yes writes the receivers less me.
    clickCard(received, 1, CollaborateCardDelegate::Part::trailing);
    EXPECT_EQ(dialogTitle(), currentTexts().leaveCollaboration());
    answer(currentTexts().cancel());
    // The two writes are the ticks above, so the cancelled question added none.
    EXPECT_EQ(store->writes.size(), 2);
    const int loads = store->loads;
    clickCard(received, 1, CollaborateCardDelegate::Part::trailing);
    answer(currentTexts().yes());
    EXPECT_EQ(store->writes.last(), QStringLiteral("leave a bob@example.com"));
    // Only the list that lost the item loads again, not both tabs.
    EXPECT_EQ(store->loads, loads + 1);

    clickButton(currentTexts().sent());
    clickButton(currentTexts().lists());
    page->list(1)->view()->setCurrentIndex(page->list(1)->model()->index(0, 0));
    // On a sent card the Delete key asks about deleting, where the received card's icon asked
    // about leaving.
    pressOn(page->list(1)->view(), Qt::Key_Delete);
    EXPECT_EQ(dialogTitle(), currentTexts().delete_());
    answer(currentTexts().delete_());
    EXPECT_EQ(store->writes.last(), QStringLiteral("delete s"));
}

TEST_F(CollaboratePageTest, ACardOpensItsPageAndAResultOfTrueReloads) {
    CollaboratePage* page = openPage();
    CollaborateListView* received = page->list(0);
    clickCard(received, 0, CollaborateCardDelegate::Part::body);
    auto* detail = qobject_cast<CollaborateDetailPage*>(nav->topPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->record().id, QStringLiteral("b"));
    // Counted after the page has opened, so that only a reload caused by closing it would show.
    const int loads = store->loads;
    pressOn(detail, Qt::Key_Escape);
    EXPECT_EQ(store->loads, loads);  // nothing changed: no reload

    clickButton(currentTexts().notes());
    received->view()->setCurrentIndex(received->model()->index(0, 0));
    // Return opens the current card, just as a click on its body does.
    pressOn(received->view(), Qt::Key_Return);
    auto* note = qobject_cast<CollaborateNoteScreen*>(nav->topPage());
    ASSERT_NE(note, nullptr);
    pressOn(note, Qt::Key_Escape);  // a receiver without the right: no question
    EXPECT_EQ(GenericDialog::openOver(window.get()), nullptr);
    EXPECT_EQ(nav->topPage(), page);
}

}  // namespace
}  // namespace brevola::test

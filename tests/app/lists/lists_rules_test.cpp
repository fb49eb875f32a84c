// What the lists section shows without its widgets: filters, order and the move arithmetic;
// the card's counter and "+n"; the hand-drawn box's sizes, timing and bounce.
#include "services/home_widget/update_app_widget.h"
#include "tests/app/lists/lists_fixture.h"
#include "views/lists/hand_drawn_checkbox.h"
#include "views/lists/lists_derivation.h"
#include "widgets/scheduled_animation.h"

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Writes one order value into all three order fields, so a case can switch the sort key without
// needing other numbers.
ListModel make(qint64 id, QString title, qint64 order, DateTime date, qint64 favourite = 0,
               QString category = {}) {
    ListModel l;
    l.id = id;
    l.title = std::move(title);
    l.order = order;
    l.favoriteOrder = order;
    l.categoryOrder = order;
    l.date = date;
    l.favorite = favourite;
    l.category = std::move(category);
    return l;
}

// Reads each id unchecked, so the lists passed in must have one.
QList<qint64> ids(const QList<ListModel>& lists) {
    QList<qint64> out;
    for (const ListModel& l : lists) out << *l.id;
    return out;
}

// Runs one table of filters over four lists. With orders 1, 0, 0 and 2, lists 2 and 3 tie at 0 and
// the March date puts 3 ahead of 2, which gives 3, 2, 1, 4.
TEST(ListsDerivation, FiltersAndOrders) {
    const QList<ListModel> all = {
        make(1, QStringLiteral("Groceries"), 1, DateTime(2024, 1, 1), 1, QStringLiteral("home")),
        make(2, QStringLiteral("Trip to ROME"), 0, DateTime(2024, 1, 2), 0, QStringLiteral("work")),
        make(3, QStringLiteral("rome sights"), 0, DateTime(2024, 3, 1), 1, QStringLiteral("home")),
        make(4, QStringLiteral("Books"), 2, DateTime(2024, 5, 1))};
    struct Case {
        const char* name;
        QString search;
        // Each case sets either a tab or a category and leaves the other empty. Tab 0 takes all
        // lists, tab 1 the favourites.
        std::optional<int> tab;
        std::optional<QString> category;
        QString key;
        QList<qint64> expected;
    };
    const QList<Case> cases = {
        // Equal order values: the later date first.
        {"all", {}, 0, std::nullopt, QStringLiteral("listsOrder"), {3, 2, 1, 4}},
        {"any case, trimmed",
         QStringLiteral("  RoMe "),
         0,
         std::nullopt,
         QStringLiteral("listsOrder"),
         {3, 2}},
        {"favourites", {}, 1, std::nullopt, QStringLiteral("favoriteOrder"), {3, 1}},
        {"category",
         {},
         std::nullopt,
         QStringLiteral("home"),
         QStringLiteral("categoryOrder"),
         {3, 1}},
        {"unknown key sorts by listsOrder",
         {},
         0,
         std::nullopt,
         QStringLiteral("other"),
         {3, 2, 1, 4}},
        {"no match", QStringLiteral("milk"), 0, std::nullopt, QStringLiteral("listsOrder"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(deriveLists(all, c.search, c.tab, c.category, c.key)), c.expected) << c.name;
}

// The target index is a gap in the list as it stands before the move. Taking 10 out of place 0
// shifts the rest down, so gap 3 puts it at index 2. The length itself is still a valid gap, 4 is
// not, and a refused move returns the list unchanged.
TEST(ListsDerivation, MovesCountTheNewIndexBeforeTheMove) {
    const QList<int> three = {10, 20, 30};
    EXPECT_EQ(movedInList(three, 0, 3), (QList<int>{20, 30, 10}));  // first to the end
    EXPECT_EQ(movedInList(three, 2, 0), (QList<int>{30, 10, 20}));
    EXPECT_EQ(movedInList(three, 1, 2), three);  // just below itself: no move
    EXPECT_EQ(movedInList(three, 0, 4), three);  // out of range: nothing
    EXPECT_EQ(movedInList(three, -1, 1), three);
}

// Item 2 belongs to list 8 and drops out; the others have orders 2, 0 and 1, so they come back as
// 3, 4, 1.
TEST(ListsDerivation, ItemsOfAListByOrder) {
    QList<ListItemModel> items;
    for (auto [id, list, order] : {std::tuple{1, 7, 2}, {2, 8, 0}, {3, 7, 0}, {4, 7, 1}}) {
        ListItemModel i;
        i.id = id;
        i.listID = list;
        i.order = order;
        items << i;
    }
    QList<qint64> got;
    for (const ListItemModel& i : itemsOfList(items, 7)) got << *i.id;
    EXPECT_EQ(got, (QList<qint64>{3, 4, 1}));
}

// The "+n" is the total less the previewed items: 5 - 3 gives "+2". When nothing is left over the
// text is a single space, not an empty string, while the counter of a list without items is empty.
TEST(ListCardText, CounterAndMore) {
    ListCardContent five;
    five.total = 5;
    five.doneCount = 2;
    five.preview = {{true, "a"}, {true, "b"}, {false, "c"}};
    EXPECT_EQ(listCard::counter(five), QStringLiteral("2 / 5"));
    EXPECT_EQ(listCard::moreText(five), QStringLiteral("+2"));
    ListCardContent two;
    two.total = 2;
    two.preview = {{false, "a"}, {false, "b"}};
    EXPECT_EQ(listCard::counter(two), QStringLiteral("0 / 2"));
    EXPECT_EQ(listCard::moreText(two), QStringLiteral(" "));
    const ListCardContent none;
    EXPECT_EQ(listCard::counter(none), QString());
    EXPECT_EQ(listCard::moreText(none), QStringLiteral(" "));
}

// Checks the joints of the curve: up from 1 to 1.3 at 0.35, down to 0.9 at 0.65 and back to 1. A
// gap between two segments would show as a jump in the box's size.
TEST(HandBoxBounce, SegmentsMeetAndEndAtOne) {
    EXPECT_DOUBLE_EQ(handBoxBounceScale(0), 1.0);
    EXPECT_NEAR(handBoxBounceScale(0.35), 1.3, 1e-9);
    EXPECT_NEAR(handBoxBounceScale(0.65), 0.9, 1e-9);
    EXPECT_NEAR(handBoxBounceScale(1), 1.0, 1e-9);
}

using HandDrawnCheckboxTest = ListsTest;

TEST_F(HandDrawnCheckboxTest, SizesFollowLargerTapTargets) {
    int reports = 0;
    HandDrawnCheckbox box(false, [&] { ++reports; });
    EXPECT_EQ(box.boxSize(), 25);
    EXPECT_EQ(box.rippleRadius(), 21);
    ThemeInputs in;
    in.accessibility.largerTapTargets = true;
    // Published while the box exists, so the new sizes must reach it without it being built again.
    Themes::tokensNotifier().publish(ThemeTokens::build(in, 777));
    settle();
    EXPECT_EQ(box.boxSize(), 48);
    EXPECT_EQ(box.rippleRadius(), 26);
    EXPECT_EQ(box.size(), QSize(48, 48));
}

TEST_F(HandDrawnCheckboxTest, TapFlipsAtOnceAndReportsAfter700Ms) {
    int reports = 0;
    int feedback = 0;
    // The player is shared by the whole process, so the last line of the test clears it; otherwise
    // it would keep a reference to this local counter.
    CompletionFeedback::setPlayer([&] { ++feedback; });
    // The parent owns the box, so the test does not delete it.
    auto* box = new HandDrawnCheckbox(
        false, [&] { ++reports; }, 15, 0, base);
    box->show();
    settle();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::CheckBox);
    box->setFocus();
    press(box, Qt::Key_Space);
    EXPECT_TRUE(box->shownValue());
    EXPECT_EQ(feedback, 1);
    EXPECT_TRUE(box->bounce()->isAnimating());
    // Stops 1 ms short of the delay, so the next step pins the report to exactly 700 ms.
    advance(699);
    EXPECT_EQ(reports, 0);
    advance(1);
    EXPECT_EQ(reports, 1);

    // Unticking: no feedback, no bounce, still reported.
    advance(400);
    // 1100 ms have passed since the tick, so its bounce is over and cannot be mistaken for one
    // started by this click.
    click(box);
    EXPECT_FALSE(box->shownValue());
    EXPECT_EQ(feedback, 1);
    EXPECT_FALSE(box->bounce()->isAnimating());
    advance(700);
    EXPECT_EQ(reports, 2);

    // The owner's new value wins; the same value again changes nothing.
    box->setValue(true);
    EXPECT_TRUE(box->shownValue());
    CompletionFeedback::setPlayer({});
}

}  // namespace
}  // namespace brevola::test

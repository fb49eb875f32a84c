// A list card as a screen reader drives it: the card's press opens and closes it, the open
// card's controls are the card's children, and an item's box ticks through its own Toggle.
#include "tests/app/lists/lists_fixture.h"
#include "tests/support/accessibility_tree.h"
#include "views/common/frame_names.h"
#include "views/lists/list_items_view.h"

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using ListCardsForAScreenReader = ListsTest;

TEST_F(ListCardsForAScreenReader, OpenTickAndCloseThroughTheCardsActions) {
    const ListModel groceries = add(list(QStringLiteral("Groceries")));
    addItem(groceries, QStringLiteral("milk"), 0);
    ListsScreen* screen = showSection();
    ListsStreamBuilder* builder = screen->builder(0);
    const QString press = QAccessibleActionInterface::pressAction();
    auto card = [&] {
        return QAccessible::queryAccessibleInterface(builder->view())->child(0);
    };
    ASSERT_TRUE(card());
    EXPECT_EQ(card()->text(QAccessible::Name), QStringLiteral("Groceries"));
    EXPECT_FALSE(card()->state().expanded);
    EXPECT_EQ(card()->childCount(), 0);

    ASSERT_TRUE(runAction(card(), press));
    settle();
    ASSERT_TRUE(builder->expanded(*groceries.id));
    EXPECT_TRUE(card()->state().expanded);
    ASSERT_EQ(card()->childCount(), 1);
    EXPECT_EQ(card()->child(0)->object(), builder->card(*groceries.id));
    EXPECT_EQ(accessibilityFaults(window.get()), QStringList());

    // The item's box, reached under the open card, ticks; the tick is stored 700 ms later.
    auto* items = builder->card(*groceries.id)->findChild<ListItemsView*>();
    ASSERT_TRUE(items);
    QAccessibleInterface* milk = QAccessible::queryAccessibleInterface(items)->child(0);
    ASSERT_TRUE(milk);
    EXPECT_EQ(milk->text(QAccessible::Name), QStringLiteral("milk"));
    QAccessibleInterface* box = milk->child(0);
    ASSERT_EQ(box->text(QAccessible::Name), frameNames::done());
    ASSERT_TRUE(runAction(box, QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(box->state().checked);
    advance(700);
    EXPECT_TRUE(eventually([&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM listItems WHERE isdone = 'true'")) == 1;
    }));

    ASSERT_TRUE(runAction(card(), press));
    settle();
    EXPECT_FALSE(builder->expanded(*groceries.id));
    EXPECT_EQ(card()->childCount(), 0);
}

}  // namespace
}  // namespace brevola::test

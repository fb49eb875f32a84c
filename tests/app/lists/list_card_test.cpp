// The list card under the mouse: an open card lifted by a long press and dropped elsewhere,
// a link in a closed card's title opened by a tap, and the card growing open and shrinking
// shut over 250 ms.

#include "platform/fakes/fake_url_launcher.h"
#include "tests/app/lists/lists_fixture.h"
#include "widgets/control_services.h"

#include <QTest>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

using ListCard = ListsTest;

TEST_F(ListCard, AnOpenCardIsLiftedByALongPressAndDropped) {
    const ListModel first = add(list(QStringLiteral("First"), 0));
    add(list(QStringLiteral("Second"), 1));
    add(list(QStringLiteral("Third"), 2));
    ListsScreen* screen = showSection();
    ListsStreamBuilder* builder = screen->builder(0);
    clickCard(builder, 0);
    advance(300);
    ListCardExpansion* card = builder->card(*first.id);
    ASSERT_TRUE(card);
    // A press on the card's own surface, below its header, held: the list lifts the card.
    const QPoint onCard(listCard::kOuterPadding + 4, card->height() - 8);
    QTest::mousePress(card, Qt::LeftButton, {}, onCard);
    advance(600);
    ListCardsView* view = builder->view();
    ASSERT_TRUE(view->dragging());
    const QRect last = view->visualRect(view->model()->index(2, 0));
    const QPoint drop(last.center().x(), last.bottom() - 2);
    QTest::mouseMove(view->viewport(), drop);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, drop);
    EXPECT_TRUE(eventually([&] {
        return builder->shownTitles() == QList<QString>({"Second", "Third", "First"});
    }));
    EXPECT_TRUE(builder->expanded(*first.id));

    // A tap on the body's surface does not close the card; one on its header does.
    const QPoint body(listCard::kOuterPadding + 4, builder->card(*first.id)->height() - 8);
    QTest::mouseClick(builder->card(*first.id), Qt::LeftButton, {}, body);
    settle();
    EXPECT_TRUE(builder->expanded(*first.id));
    QTest::mouseClick(builder->card(*first.id), Qt::LeftButton, {},
                      QPoint(listCard::kOuterPadding + 4, listCard::kOuterPadding + 10));
    settle();
    EXPECT_FALSE(builder->expanded(*first.id));
}

TEST_F(ListCard, ALinkInAClosedCardsTitleOpensWithoutOpeningTheCard) {
    auto urls = std::make_shared<fakes::FakeUrlLauncher>();
    const ControlServices saved = controlServices();
    controlServices().urlLauncher = urls;
    const ListModel shop = add(list(QStringLiteral("www.example.org shop"), 0));
    ListsScreen* screen = showSection();
    ListsStreamBuilder* builder = screen->builder(0);
    ListCardsView* view = builder->view();
    const QRect row = view->visualRect(view->model()->index(0, 0));
    ListCardContent content;
    content.title = shop.title;
    const QRect title = listCard::titleRectIn(row, content);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(title.left() + 4, title.center().y()));
    settle();
    ASSERT_EQ(urls->launches.size(), 1);
    EXPECT_EQ(urls->launches[0].first, QUrl(QStringLiteral("https://www.example.org")));
    EXPECT_FALSE(builder->expanded(*shop.id));
    // Past the link, the title opens the card as the rest of it does.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(title.right() - 2, title.center().y()));
    settle();
    EXPECT_TRUE(builder->expanded(*shop.id));
    EXPECT_EQ(urls->launches.size(), 1);
    controlServices() = saved;
}

TEST_F(ListCard, ACardGrowsOpenAndShrinksShutOver250ms) {
    const ListModel groceries = add(list(QStringLiteral("Groceries"), 0));
    for (int i = 0; i < 5; ++i) addItem(groceries, QStringLiteral("item %1").arg(i), i);
    ListsScreen* screen = showSection();
    ListsStreamBuilder* builder = screen->builder(0);
    ListCardsView* view = builder->view();
    auto height = [&] {
        return view->visualRect(view->model()->index(0, 0)).height();
    };
    const int closed = height();
    clickCard(builder, 0);
    ASSERT_TRUE(builder->card(*groceries.id));
    EXPECT_LT(height(), closed + 10);
    advance(125);
    const int midway = height();
    EXPECT_GT(midway, closed);
    advance(150);
    const int open = height();
    EXPECT_GT(open, midway);
    EXPECT_EQ(open, builder->card(*groceries.id)->sizeHint().height());

    // Shutting: the card stays a widget while it shrinks, then the painted card is back.
    QTest::mouseClick(builder->card(*groceries.id)->headerButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(builder->expanded(*groceries.id));
    advance(125);
    EXPECT_LT(height(), open);
    EXPECT_GT(height(), closed);
    EXPECT_TRUE(builder->card(*groceries.id));
    advance(150);
    EXPECT_EQ(height(), closed);
    EXPECT_FALSE(builder->card(*groceries.id));
}

}  // namespace
}  // namespace brevola::test

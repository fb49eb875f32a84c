/*
 * Synthetic mouse and key events drive a reorderable list while a fake clock stands in for
 * waiting, so the long-press delay is checked to within a couple of milliseconds. The view reports
 * a wanted move through its callback; the fixture records it and applies it to the model, so both
 * the request and the resulting row order can be compared. A drag takes a press, enough time on
 * the clock, a move and then a release, in that order.
 */
#include "control_test_support.h"
#include "widgets/app_reorderable_list_view.h"

#include "support/fake_scheduler_fixture.h"

#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;
using namespace std::chrono_literals;

namespace {

class ReorderableListTest : public FakeSchedulerTest {
protected:
    void SetUp() override {
        publishTheme(lightTheme());
        model.setStringList(
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        list = std::make_unique<AppReorderableListView>(
            &model, AppReorderableListView::Options{.onReorder = [this](int from, int to) {
                // The target is a gap counted while the row is still in place: moving row 0 to gap
                // 3 in a, b, c, d gives b, c, a, d.
                moves << std::pair{from, to};
                // The host moves the row, with the same convention as the toolkit's.
                model.moveRows({}, from, 1, {}, to);
            }});
        list->resize(200, 300);
        list->show();
        // Row centres come from visualRect, so the tests need a list that is shown and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    QPoint rowCentre(int row) { return list->visualRect(model.index(row)).center(); }
    // Sends a move with the left button held: the event's own button is NoButton, while the set of
    // pressed buttons contains LeftButton. It goes to the viewport because item views take mouse
    // input there, in viewport coordinates.
    void move(QPoint to) {
        QMouseEvent ev(QEvent::MouseMove, to, list->viewport()->mapToGlobal(to), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &ev);
    }

    // Declared before the list so that it is destroyed after it; the view holds a pointer to it.
    QStringListModel model;
    std::unique_ptr<AppReorderableListView> list;
    QList<std::pair<int, int>> moves;
};

TEST_F(ReorderableListTest, AShortTapDoesNotDrag) {
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    time.advance(300ms);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    // This brings the clock to 800 ms after the press, so a long-press timer that survived the
    // release would have fired by now.
    time.advance(500ms);
    EXPECT_FALSE(list->dragging());
    EXPECT_TRUE(moves.isEmpty());
}

TEST_F(ReorderableListTest, MovingBeforeTheLongPressIsNotADrag) {
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    move(rowCentre(2));
    time.advance(600ms);
    EXPECT_FALSE(list->dragging());
}

TEST_F(ReorderableListTest, ALongPressDragsTheRowWhereItIsDropped) {
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    // 499 ms and then 501 ms bracket the long-press threshold from both sides.
    time.advance(499ms);
    EXPECT_FALSE(list->dragging());
    time.advance(2ms);
    ASSERT_TRUE(list->dragging());
    // Four pixels below the centre is in the lower half of row 2, so the drop goes to the gap
    // after it, gap 3.
    const QPoint belowC = rowCentre(2) + QPoint(0, 4);
    move(belowC);
    EXPECT_EQ(list->dropGap(), 3);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, belowC);
    EXPECT_EQ(moves, (QList<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(model.stringList(), (QStringList{"b", "c", "a", "d"}));
    EXPECT_FALSE(list->dragging());
}

TEST_F(ReorderableListTest, DroppingInPlaceOrEscapeMovesNothing) {
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    time.advance(600ms);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    time.advance(600ms);
    // The drag is given a real target first, so that an empty move list proves Escape cancelled
    // it.
    move(rowCentre(3));
    QTest::keyClick(list.get(), Qt::Key_Escape);
    EXPECT_FALSE(list->dragging());
    EXPECT_TRUE(moves.isEmpty());
}

TEST_F(ReorderableListTest, KeyboardMovesKeepTheRowCurrent) {
    list->setFocus();
    list->setCurrentIndex(model.index(1));
    QTest::keyClick(list.get(), Qt::Key_Down, Qt::ControlModifier);
    // Moving down by one asks for gap 3, not 2, because gap 2 is the row's own lower edge; the row
    // ends at index 2. Moving up needs no such extra step: from row 2 the gap is 1.
    EXPECT_EQ(moves.last(), (std::pair{1, 3}));
    EXPECT_EQ(list->currentIndex().row(), 2);
    QTest::keyClick(list.get(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(moves.last(), (std::pair{2, 1}));
    EXPECT_EQ(model.stringList(), (QStringList{"a", "b", "c", "d"}));
    list->setCurrentIndex(model.index(0));
    QTest::keyClick(list.get(), Qt::Key_Up, Qt::ControlModifier);  // already first
    EXPECT_EQ(moves.size(), 2);
}

}  // namespace

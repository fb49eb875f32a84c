/*
 * Opens, uses and closes an expandable search bar on a fake clock, checking what it shows and
 * which callbacks it makes along the way. One progress value, t, runs to 1 as the bar opens, and
 * the close button and the field's pointer input each switch at their own threshold of it. Focus
 * arrives on a separate delay, so the tests advance the clock before they expect the field to have
 * it. Text typed in the field ends up in the shared controller.
 */
#include "control_test_support.h"
#include "widgets/expandable_searchbar.h"
#include "widgets/scheduled_animation.h"
#include "widgets/text_controller.h"

#include "support/fake_scheduler_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brevola;
using namespace brevola::test;
using namespace std::chrono_literals;

namespace {

class SearchBarTest : public FakeSchedulerTest {
protected:
    void SetUp() override {
        publishTheme(lightTheme());
        window = std::make_unique<QWidget>();
        window->resize(500, 100);
        bar = new ExpandableSearchbar({.foreground = Themes::primary,
                                       .background = Themes::backGroundprimary,
                                       .expandedWidth = 400,
                                       .controller = &text,
                                       .hint = QStringLiteral("Search in Task content"),
                                       .onSubmit = [this] { ++submits; },
                                       .onClose =
                                           [this] {
                                               ++closes;
                                           }},
                                      window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Must outlive the bar, which holds a pointer to it. Members are destroyed in reverse order,
    // so the window and its child bar go first.
    TextController text;
    std::unique_ptr<QWidget> window;
    ExpandableSearchbar* bar = nullptr;
    int submits = 0, closes = 0;
};

TEST_F(SearchBarTest, AClosedBarIsARoundButtonThatOpensAndFocusesItsField) {
    EXPECT_EQ(bar->size(), QSize(44, 44));
    EXPECT_EQ(bar->searchButton()->font().pixelSize(), 28);
    EXPECT_TRUE(bar->closeButton()->isHidden());
    QTest::mouseClick(bar->searchButton(), Qt::LeftButton);
    // The click on a closed bar only opens it; the same button submits once the bar is open.
    EXPECT_EQ(submits, 0);
    // Checks at 96 ms and 104 ms bracket the moment at which the field takes focus.
    time.advance(96ms);
    EXPECT_FALSE(bar->field()->hasFocus());
    time.advance(8ms);
    EXPECT_TRUE(bar->field()->hasFocus());
    time.advance(200ms);
    EXPECT_EQ(bar->size(), QSize(400, 45));
    EXPECT_DOUBLE_EQ(bar->t(), 1.0);
}

TEST_F(SearchBarTest, ThresholdsOfTheOpening) {
    bar->_expand();
    struct Step {
        std::chrono::milliseconds at;
        bool closeShown;
        bool fieldTakesPointer;
    };
    // The ease-out reaches 0.3 early and 0.5 a little later.
    bool sawOnlyClose = false;
    // Sixteen steps of 16 ms cover 256 ms of the opening. The limits differ at their edges: the
    // close button needs t above 0.3, while the field accepts the pointer from exactly 0.5. At t =
    // 0.4 the button is shown and the field still lets clicks through.
    for (int i = 0; i < 16; ++i) {
        time.advance(16ms);
        const double t = bar->t();
        EXPECT_EQ(!bar->closeButton()->isHidden(), t > 0.3) << t;
        EXPECT_EQ(bar->fieldAcceptsPointer(), t >= 0.5) << t;
        EXPECT_EQ(bar->field()->testAttribute(Qt::WA_TransparentForMouseEvents), t < 0.5) << t;
        sawOnlyClose = sawOnlyClose || (t > 0.3 && t < 0.5);
    }
    // Without a sample between the two limits, the loop could not tell separate thresholds from a
    // shared one.
    EXPECT_TRUE(sawOnlyClose);
}

TEST_F(SearchBarTest, KeysInsideTheBar) {
    // Enter in a closed bar does nothing; Ctrl+S opens it; Enter then submits.
    bar->searchButton()->setFocus();
    QTest::keyClick(bar->searchButton(), Qt::Key_Return);
    EXPECT_EQ(submits, 0);
    QTest::keyClick(bar->searchButton(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(bar->expanded());
    time.advance(300ms);
    ASSERT_TRUE(bar->field()->hasFocus());
    QTest::keyClicks(bar->field(), QStringLiteral("milk"));
    EXPECT_EQ(text.text(), QStringLiteral("milk"));
    // Qt marks keypad keys with KeypadModifier, so this modifier must not stop Enter from
    // submitting.
    QTest::keyClick(bar->field(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(submits, 1);
    // The search icon of an open bar submits and keeps it open.
    QTest::mouseClick(bar->searchButton(), Qt::LeftButton);
    EXPECT_EQ(submits, 2);
    EXPECT_TRUE(bar->expanded());
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    // Focus leaves at once, while the size needs the closing animation to run before it is back to
    // 44 by 44.
    EXPECT_FALSE(bar->field()->hasFocus());
    time.advance(300ms);
    EXPECT_EQ(bar->size(), QSize(44, 44));
    // Escape in a closed bar still reports the closing.
    bar->searchButton()->setFocus();
    QTest::keyClick(bar->searchButton(), Qt::Key_Escape);
    EXPECT_EQ(closes, 2);
}

TEST_F(SearchBarTest, ABarRemovedRightAfterOpeningRequestsNoFocus) {
    bar->_expand();
    // Deleting a child also removes it from its parent, so the window will not delete it a second
    // time. The 200 ms that follow go past the point where the field would have taken focus.
    delete bar;
    time.advance(200ms);  // would crash or focus a dead field
    SUCCEED();
}

}  // namespace

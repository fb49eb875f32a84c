/*
 * Follows snackbars from the static AppSnackbar::show() to the card on screen, its callbacks, its
 * painting and what a screen reader gets. mount() builds a window with a host and attaches that
 * host to the messenger key, through which show() reaches it; shown() then reads the current card
 * back from the host. The host drops a closed or replaced card at once, but onClosed may run later
 * from the event loop, so tests wait for their counters instead of reading them straight away.
 */
#include "support/accessibility_tree.h"
#include "support/fake_scheduler_fixture.h"
#include "support/picture_folder.h"
#include "themes/themes.h"
#include "widgets/accessibility/accessible_controls.h"
#include "widgets/app_snackbar.h"
#include "widgets/line_clamp_label.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"

#include <QDir>

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace brevola;
using namespace std::chrono_literals;

namespace {

class SnackbarTest : public ::testing::Test {
protected:
    std::unique_ptr<QWidget> window;
    // A child of the window and deleted with it. The pointer is not cleared then, so shown() may
    // be called after window.reset() only once mount() has run again.
    SnackbarHost* host = nullptr;
    // Callbacks may run after a test body (when its host goes), so they count in here.
    int closed = 0, taps = 0, actions = 0;
    QStringList closedNames;

    void mount() {
        window = std::make_unique<QWidget>();
        window->resize(420, 720);
        host = new SnackbarHost(window.get());
        AppSnackbar::messengerKey().attach(host);
        window->show();
        // Clicks and geometry checks need a window that is really shown and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        // The window goes while the counters still exist, and the event pass lets callbacks left
        // over from its end run now, as they capture this fixture.
        window.reset();
        QCoreApplication::processEvents();
    }
    SnackbarCard* shown() const { return host ? host->current() : nullptr; }
    // 120 words, 599 characters after trimming: far more than four lines can hold in a window 420
    // pixels wide.
    static QString longText() { return QStringLiteral("word ").repeated(120).trimmed(); }
};

TEST_F(SnackbarTest, WithoutAHostNothingIsShownAndNoCallbackEverRuns) {
    // The key is static and outlives a test, so any host is detached explicitly here.
    AppSnackbar::messengerKey().attach(nullptr);
    // With 10 ms to live and a wait of 50 ms, a card that had been shown would have closed and
    // counted by the check.
    AppSnackbar::show(QStringLiteral("lost"), {.onClosed = [&] { ++closed; }, .duration = 10ms});
    QTest::qWait(50);
    EXPECT_EQ(closed, 0);

    // A host that has gone away counts as none.
    mount();
    window.reset();
    AppSnackbar::show(QStringLiteral("lost too"), {.onClosed = [&] {
                          ++closed;
                      }});
    QTest::qWait(20);
    EXPECT_EQ(closed, 0);
}

TEST_F(SnackbarTest, ANewMessageReplacesTheShownOneAtOnce) {
    mount();
    AppSnackbar::show(QStringLiteral("first"), {.onClosed = [&] {
                          closedNames << "first";
                      }});
    SnackbarCard* first = shown();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->titleLabel()->text(), QStringLiteral("first"));
    AppSnackbar::show(QStringLiteral("second"), {.onClosed = [&] {
                          closedNames << "second";
                      }});
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->titleLabel()->text(), QStringLiteral("second"));
    // Comparing the whole list also shows that the second card, still on screen, has not reported
    // a close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return closedNames == QStringList{"first"}; }, 1000));
    EXPECT_EQ(window->findChildren<SnackbarCard*>().size(), 1) << "the old card is gone";
}

TEST_F(SnackbarTest, TitleAndMessageLineLimits) {
    mount();
    // A title on its own may take four lines; with a message beside it, as further down, the title
    // gets two and the message three.
    AppSnackbar::show(longText());
    EXPECT_EQ(shown()->titleLabel()->maxLines(), 4);
    EXPECT_EQ(shown()->messageLabel(), nullptr);
    EXPECT_EQ(shown()->titleLabel()->shownLines().size(), 4);
    // U+2026 is the ellipsis that marks the cut text.
    EXPECT_TRUE(shown()->titleLabel()->shownLines().last().endsWith(QChar(0x2026)));

    AppSnackbar::show(longText(), {.message = longText()});
    ASSERT_NE(shown()->messageLabel(), nullptr);
    EXPECT_EQ(shown()->titleLabel()->shownLines().size(), 2);
    EXPECT_EQ(shown()->messageLabel()->shownLines().size(), 3);

    AppSnackbar::show(QStringLiteral("Saved"), {.message = QStringLiteral("All good")});
    EXPECT_EQ(shown()->titleLabel()->shownLines(), QStringList{QStringLiteral("Saved")});

    // Line feeds in a text break its lines; past the limit the rest joins the last one.
    AppSnackbar::show(QStringLiteral("Sync failed\nTry again"),
                      {.message = QStringLiteral("one\ntwo\nthree\nfour")});
    // Two lines just fit the title's limit, so nothing is joined.
    EXPECT_EQ(shown()->titleLabel()->shownLines(),
              (QStringList{QStringLiteral("Sync failed"), QStringLiteral("Try again")}));
    // Four lines meet a limit of three: the third and fourth become one, "three four", with a
    // space in place of the line feed.
    EXPECT_EQ(
        shown()->messageLabel()->shownLines(),
        (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three four")}));
}

TEST_F(SnackbarTest, TypesDifferInIconAndAccent) {
    mount();
    struct Case {
        SnackType type;
        MaterialIcon icon;
        double accent;
    };
    for (const Case& c : {Case{SnackType::info, MaterialIcon::info, 0.3},
                          Case{SnackType::success, MaterialIcon::checkCircle, 0.6},
                          Case{SnackType::error, MaterialIcon::error, 0.9}}) {
        AppSnackbar::show(QStringLiteral("t"), {.type = c.type});
        auto* icon = shown()->findChild<QLabel*>(QStringLiteral("snackIcon"));
        ASSERT_NE(icon, nullptr);
        // The icon is a glyph in a label's text, so comparing texts compares icons.
        EXPECT_EQ(icon->text(), iconText(c.icon));
        EXPECT_DOUBLE_EQ(shown()->accentOpacity(), c.accent);
    }
    // An icon given by the caller wins over the one that belongs to the type.
    AppSnackbar::show(QStringLiteral("t"), {.type = SnackType::error, .icon = MaterialIcon::sync});
    EXPECT_EQ(shown()->findChild<QLabel*>(QStringLiteral("snackIcon"))->text(),
              iconText(MaterialIcon::sync));
}

TEST_F(SnackbarTest, TapRunsOnlyOnTapAndTheActionRunsOnlyOnActionAndCloses) {
    mount();
    AppSnackbar::show(QStringLiteral("Task deleted"), {.actionLabel = QStringLiteral("Undo"),
                                                       .onAction = [&] { ++actions; },
                                                       .onTap = [&] { ++taps; },
                                                       .onClosed =
                                                           [&] {
                                                               ++closed;
                                                           }});
    SnackbarCard* card = shown();
    ASSERT_NE(card->chevron(), nullptr);
    ASSERT_NE(card->actionButton(), nullptr);
    // The chevron, the hint that the card can be tapped, has to end before the action button
    // begins.
    EXPECT_LT(card->chevron()->geometry().right(), card->actionButton()->geometry().left());

    // Sent to the card itself at the middle of its title, away from the action button.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->titleLabel()->geometry().center());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(shown(), card) << "a tap does not close";

    QTest::mouseClick(card->actionButton(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    // Still 1: a press on the button must not count as a tap on the card around it.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 1000));
    // Time for a second, unwanted onClosed to arrive; the wait before it ended at the first.
    QTest::qWait(20);
    EXPECT_EQ(closed, 1);
}

TEST_F(SnackbarTest, AScreenReaderReachesItsTextsTapAndActionButNoIcon) {
    installAccessibleControls();
    mount();
    AppSnackbar::show(QStringLiteral("Task deleted"), {.message = QStringLiteral("Buy milk"),
                                                       .actionLabel = QStringLiteral("Undo"),
                                                       .onAction = [&] { ++actions; },
                                                       .onTap =
                                                           [&] {
                                                               ++taps;
                                                           }});
    EXPECT_EQ(test::accessibilityFaults(window.get()), QStringList());
    EXPECT_TRUE(test::findAccessible(window.get(), QAccessible::StaticText,
                                     QStringLiteral("Task deleted")));
    EXPECT_TRUE(
        test::findAccessible(window.get(), QAccessible::StaticText, QStringLiteral("Buy milk")));
    // The card is itself an alert named by its title, in addition to the static texts inside it.
    QAccessibleInterface* card = test::findAccessible(window.get(), QAccessible::AlertMessage,
                                                      QStringLiteral("Task deleted"));
    ASSERT_TRUE(card);
    // The message is found twice: as a text of its own and as the description of the alert.
    EXPECT_EQ(card->text(QAccessible::Description), QStringLiteral("Buy milk"));
    for (int i = 0; i < card->childCount(); ++i)
        EXPECT_NE(card->child(i)->role(), QAccessible::Client) << "an empty filler";
    // Pressing through accessibility must act like a mouse tap: onTap runs and the card stays.
    EXPECT_TRUE(test::runAction(card, QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(shown()->titleLabel()->text(), QStringLiteral("Task deleted"));
    // The same press on the button runs the action and closes the card.
    EXPECT_TRUE(test::runAction(
        test::findAccessible(window.get(), QAccessible::Button, QStringLiteral("Undo")),
        QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(SnackbarTest, EveryMessageIsAnnouncedOnTheAccessibilityBus) {
    installAccessibleControls();
    mount();
    if (!test::accessibilityBridgeOn())
        GTEST_SKIP() << "no accessibility bridge (tests/scripts/accessibility_bus.sh runs it)";
    // Has to be listening before the first show(), or that announcement would be missed.
    test::HeardAlerts heard;
    AppSnackbar::show(QStringLiteral("Task deleted"), {.message = QStringLiteral("Buy milk"),
                                                       .type = SnackType::success,
                                                       .actionLabel = QStringLiteral("Undo")});
    // Follows without a pause and replaces the first card at once, yet both messages must have
    // been announced.
    AppSnackbar::show(QStringLiteral("Signed in"));
    ASSERT_EQ(heard.alerts().size(), 2u);
    EXPECT_EQ(heard.alerts()[0].role, QAccessible::AlertMessage);
    EXPECT_EQ(heard.alerts()[0].name, QStringLiteral("Task deleted"));
    EXPECT_EQ(heard.alerts()[0].description, QStringLiteral("Buy milk"));
    EXPECT_EQ(heard.alerts()[1].name, QStringLiteral("Signed in"));
    // Without a message the description stays empty; nothing is left over from the card before.
    EXPECT_EQ(heard.alerts()[1].description, QString());
}

TEST_F(SnackbarTest, AMessageThatTheActionShowsStaysOnScreen) {
    mount();
    AppSnackbar::show(QStringLiteral("Task deleted"),
                      {.actionLabel = QStringLiteral("Undo"),
                       .onAction = [] { AppSnackbar::show(QStringLiteral("Could not restore")); },
                       .onClosed =
                           [&] {
                               ++closed;
                           }});
    // The action shows a new card while its own card is closing. The close must take away only the
    // card that was clicked, or the new message would vanish unseen.
    QTest::mouseClick(shown()->actionButton(), Qt::LeftButton);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->titleLabel()->text(), QStringLiteral("Could not restore"));
    // The clicked card still reports its close, exactly once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 1000));
}

TEST_F(SnackbarTest, ItClosesWhenItsTimeIsUpAlsoWithAnAction) {
    // Installed before the card is shown, so its lifetime runs on the fake clock and no test time
    // is spent waiting.
    test::ScopedFakeScheduler time;
    mount();
    AppSnackbar::show(QStringLiteral("a"), {.actionLabel = QStringLiteral("Undo"), .onClosed = [&] {
                                                ++closed;
                                            }});
    // Stops 1 ms short of the default three seconds; the next step reaches them exactly.
    time.advance(2999ms);
    EXPECT_NE(shown(), nullptr);
    time.advance(1ms);
    EXPECT_EQ(shown(), nullptr) << "three seconds by default";
    // This wait runs in real time while the fake clock stands still: the callback needs only the
    // event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 1000));

    AppSnackbar::show(
        QStringLiteral("b"),
        {.actionLabel = QStringLiteral("Undo"), .onClosed = [&] { ++closed; }, .duration = 10s});
    // Three times the default and still open, so the duration of 10 s given here is the one in
    // force.
    time.advance(9s);
    EXPECT_NE(shown(), nullptr);
    time.advance(1s);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(SnackbarTest, AHorizontalSwipeDismisses) {
    mount();
    AppSnackbar::show(QStringLiteral("swipe me"), {.onClosed = [&] {
                          ++closed;
                      }});
    SnackbarCard* card = shown();
    const QPoint start = card->rect().center();
    QTest::mousePress(card, Qt::LeftButton, {}, start);
    // Built by hand to look like a drag: a move has no button of its own, hence NoButton, while
    // LeftButton is listed as held down.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(card->width() / 2, 0)),
                     card->mapToGlobal(QPointF(start + QPoint(card->width() / 2, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(card, &move);
    // Released where the move ended, half a card's width from the start; with margins of 16 in a
    // window 420 wide that is 388 / 2 = 194 pixels.
    QTest::mouseRelease(card, Qt::LeftButton, {}, start + QPoint(card->width() / 2, 0));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 1000));
}

TEST_F(SnackbarTest, RendersAsACardAtTheBottom) {
    mount();
    AppSnackbar::show(QStringLiteral("Task deleted"), {.message = QStringLiteral("Buy milk"),
                                                       .type = SnackType::success,
                                                       .actionLabel = QStringLiteral("Undo"),
                                                       .onTap = [] {
                                                       }});
    SnackbarCard* card = shown();
    EXPECT_EQ(card->geometry().left(), 16);
    // QRect::right() is the last column inside the card, one less than left plus width, hence the
    // extra 1: 420 - 403 - 1 = 16. The bottom margin is worked out in the same way.
    EXPECT_EQ(window->width() - card->geometry().right() - 1, 16);
    EXPECT_EQ(window->height() - card->geometry().bottom() - 1, 12);
    const QImage image = window->grab().toImage();
    const QString out = test::picturePath(QStringLiteral("snackbar.png"));
    // Kept for looking at; only the single pixel below is checked.
    image.save(out);
    // The card is drawn in the primary colour.
    const QPoint inside = card->geometry().topLeft() + QPoint(card->width() / 2, 4);
    // The point lies 4 pixels below the card's top edge at half its width. It is in widget
    // coordinates, which match image pixels at a device pixel ratio of 1.
    EXPECT_EQ(QColor(image.pixel(inside)).rgb(), Themes::primary.rgb());
}

}  // namespace

/*
 * Pushes, closes and observes routes on a live Navigator and checks what the awaiters, the pages
 * and the observer see of it. The fixture starts each test with one route named "/" and attaches
 * its recorder only afterwards, so the recorded events begin with the test's own changes. Tasks
 * returned by a push go into Pending, which lets a test ask whether the awaiter has ended before
 * and after the route is closed. The last test has no fixture: it runs on a fake scheduler
 * installed before its navigator is built.
 */
#include "shell/navigator.h"
#include "app/services/shell_test_support.h"
#include "shell/page.h"
#include "support/fake_scheduler_fixture.h"
#include "widgets/modal_surface.h"

#include <gtest/gtest.h>
#include <QLineEdit>

using namespace brevola;

namespace {

template <class T>
struct Pending {
    // Both fill() and this object are given the same slot, so what the finished task leaves there
    // is what done() and result() read.
    std::shared_ptr<shelltest::detail::Slot<T>> slot =
        std::make_shared<shelltest::detail::Slot<T>>();
    explicit Pending(QCoro::Task<T> task) { shelltest::detail::fill(std::move(task), slot); }
    // Never waits: two passes let events posted during the first be handled in the second, and
    // false means the task has still not ended after them.
    bool done() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return slot->done;
    }
    // Waits up to two seconds in a running event loop. An exception from the task is rethrown in
    // the test body before the value is looked at.
    T result() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return slot->done; }, 2000));
        if (slot->error)
            std::rethrow_exception(slot->error);
        return *slot->value;
    }
};

// The object name is the only mark on these blank pages; tests recognise a page by it through
// top()->objectName().
QWidget* named(const char* name) {
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(name));
    return w;
}

struct Recorder : RouteObserver {
    QStringList events;
    // A null route is written "-", as in "remove / above -" when nothing lies below.
    static QString of(Route* r) { return r ? r->name() : QStringLiteral("-"); }
    void didPush(Route* r, Route* p) override { events << "push " + of(r) + " over " + of(p); }
    void didPop(Route* r, Route* p) override { events << "pop " + of(r) + " to " + of(p); }
    void didRemove(Route* r, Route* p) override { events << "remove " + of(r) + " above " + of(p); }
    // The new route is the first argument but the last word: b taking the place of a reads
    // "replace a by b".
    void didReplace(Route* n, Route* o) override { events << "replace " + of(o) + " by " + of(n); }
};

class NavigatorTest : public ::testing::Test {
protected:
    std::unique_ptr<Navigator> nav = std::make_unique<Navigator>();
    Recorder recorder;
    void SetUp() override {
        nav->resize(400, 700);
        nav->open(named("home"), {.name = QStringLiteral("/")});
        nav->addObserver(&recorder);
        // A widget counts as visible only while its ancestors are shown too, so without this the
        // isVisible() checks would fail whatever the navigator did.
        nav->show();
    }
    // Lists the stack from the bottom route to the top one.
    QStringList names() const {
        QStringList out;
        for (Route* r : nav->routes()) out << r->name();
        return out;
    }
};

// Each way a route leaves gives its awaiter the value it was closed with, or none.
TEST_F(NavigatorTest, APushGivesTheValueTheRouteWasClosedWith) {
    enum class Close { popWithValue, popPlain, maybePop, replaced, removedBelow, navigatorGone };
    struct Case {
        Close close;
        std::optional<QVariant> expected;
    };
    const Case cases[] = {
        {Close::popWithValue, QVariant(42)}, {Close::popPlain, std::nullopt},
        {Close::maybePop, std::nullopt},     {Close::replaced, std::nullopt},
        {Close::removedBelow, std::nullopt}, {Close::navigatorGone, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.close));
        Pending<std::optional<QVariant>> result(nav->push(named("detail"), {.name = "detail"}));
        EXPECT_EQ(nav->top()->objectName(), QStringLiteral("detail"));
        // Guards the later check: an awaiter that ended at once with no value would otherwise pass
        // all the cases that expect none.
        EXPECT_FALSE(result.done()) << "ended before it was closed";
        switch (c.close) {
            case Close::popWithValue:
                nav->pop(QVariant(42));
                break;
            case Close::popPlain:
                nav->pop();
                break;
            case Close::maybePop:
                nav->maybePop();
                break;
            case Close::replaced:
                // The replacement ends the wait for "detail"; the pop then takes away "other", so
                // that the next round starts from "/" alone.
                nav->replace(named("other"), {.name = "other"});
                nav->pop();
                break;
            case Close::removedBelow:
                // Puts "detail" in the middle of the stack: "/", "detail", "above" becomes "/",
                // "fresh", since removal stops at the first route the predicate accepts.
                nav->open(named("above"), {.name = "above"});
                nav->pushAndRemoveUntil(named("fresh"),
                                        [](const Route& r) { return r.name() == "/"; },
                                        {.name = "fresh"});
                EXPECT_EQ(names(), (QStringList{"/", "fresh"}));
                nav->pop();
                break;
            case Close::navigatorGone:
                // Destroying the navigator must still end the wait, with no value, rather than
                // leave the task suspended.
                nav.reset();
                break;
        }
        EXPECT_EQ(result.result(), c.expected);
        if (!nav) {
            nav = std::make_unique<Navigator>();
            nav->open(named("home"), {.name = QStringLiteral("/")});
        }
        EXPECT_EQ(names(), QStringList{"/"});
    }
}

TEST_F(NavigatorTest, TheTypedFormTakesTheValueAsItsType) {
    Pending<std::optional<int>> number(pushFor<int>(nav.get(), named("n")));
    nav->pop(QVariant(7));
    EXPECT_EQ(number.result(), 7);
    Pending<std::optional<QColor>> colour(pushFor<QColor>(nav.get(), named("c")));
    // The pop itself takes any QVariant; it is the typed awaiter that turns a text which is no
    // colour into nullopt instead of an invalid QColor.
    nav->pop(QVariant(QStringLiteral("not a colour at all")));
    EXPECT_EQ(colour.result(), std::nullopt);
}

TEST_F(NavigatorTest, TheBottomRouteStaysAndPagesBelowLiveHidden) {
    QWidget* home = nav->top();
    auto* field = new QLineEdit;
    nav->open(field, {.name = "edit"});
    // Typed while the field is on top, to prove later that covering a page keeps the same widget
    // and its state.
    QTest::keyClicks(field, QStringLiteral("half-typed"));
    nav->open(named("over"), {.name = "over"});
    EXPECT_FALSE(home->isVisible());
    EXPECT_FALSE(field->isVisible());
    nav->pop();
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("half-typed"));
    nav->pop();
    EXPECT_FALSE(nav->pop()) << "the bottom route never pops";
    EXPECT_FALSE(nav->maybePop());
    EXPECT_EQ(nav->top(), home);
}

TEST_F(NavigatorTest, SheetsAndDialogsShowOverThePageBelowAndDismissByScrimOrEscape) {
    enum class Dismiss { scrim, escape, pressOnContent };
    for (auto [how, closes] : {std::pair{Dismiss::scrim, true}, std::pair{Dismiss::escape, true},
                               std::pair{Dismiss::pressOnContent, false}}) {
        for (RouteKind kind : {RouteKind::sheet, RouteKind::dialog}) {
            auto* body = named("body");
            // Smaller than the 400 by 700 navigator, which leaves the corner at (3, 3) to the
            // scrim.
            body->setMinimumSize(200, 150);
            Pending<std::optional<QVariant>> result(
                kind == RouteKind::sheet ? nav->showSheet(body) : nav->showDialog(body));
            auto* surface = qobject_cast<ModalSurface*>(nav->topRoute()->surface());
            ASSERT_NE(surface, nullptr);
            // topPage() skips the sheet or dialog, whereas topRoute() above returns it.
            EXPECT_TRUE(nav->topPage()->isVisible()) << "the page below shows through the scrim";
            if (kind == RouteKind::sheet) {
                EXPECT_EQ(body->geometry().bottom(), surface->rect().bottom());
            }
            switch (how) {
                case Dismiss::scrim:
                    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(3, 3));
                    break;
                case Dismiss::escape:
                    QTest::keyClick(body, Qt::Key_Escape);
                    break;
                case Dismiss::pressOnContent:
                    // The click is sent to the surface, not to the body, so the surface has to
                    // tell from the position that the content was hit.
                    QTest::mouseClick(surface, Qt::LeftButton, {}, body->geometry().center());
                    break;
            }
            EXPECT_EQ(result.done(), closes);
            // A press on the content leaves the route open, so it is popped here with 1; this also
            // clears the stack for the next kind.
            if (!closes)
                nav->pop(QVariant(1));
            EXPECT_EQ(result.result(), closes ? std::nullopt : std::optional<QVariant>(1));
        }
    }
}

TEST_F(NavigatorTest, TheObserverHearsEveryChangeWithTheRouteBelow) {
    nav->open(named("a"), {.name = "a"});
    nav->replace(named("b"), {.name = "b"});
    nav->open(named("c"), {.name = "c"});
    nav->pop();
    nav->open(named("d"), {.name = "d"});
    // A predicate that never holds empties the stack below "e", including "/", which pop() would
    // refuse to remove.
    nav->pushAndRemoveUntil(named("e"), [](const Route&) { return false; }, {.name = "e"});
    // The new route is reported first, while d is still beneath it; the removals follow from the
    // top down, each naming the route that was next below.
    EXPECT_EQ(recorder.events, (QStringList{
                                   "push a over /",
                                   "replace a by b",
                                   "push c over b",
                                   "pop c to b",
                                   "push d over b",
                                   "push e over d",
                                   "remove d above b",
                                   "remove b above /",
                                   "remove / above -",
                               }));
    EXPECT_EQ(names(), QStringList{"e"});
}

TEST(NavigatorTimeTest, AnUnknownNameIsGoneAfterOneTurnOfTheScheduler) {
    test::ScopedFakeScheduler time;
    Navigator nav;
    nav.open(named("home"), {.name = "/"});
    nav.pushNamed(QStringLiteral("/nowhere"));
    // An unknown name first gets a placeholder page that carries the name asked for.
    EXPECT_EQ(nav.top()->objectName(), QStringLiteral("unknownRoute:/nowhere"));
    // Runs only what is already due, without moving the clock: the placeholder leaves on the next
    // turn, not after a delay.
    time.scheduler().runDue();
    EXPECT_EQ(nav.count(), 1);
}

}  // namespace

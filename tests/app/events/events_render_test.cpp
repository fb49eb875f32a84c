// The events screens drawn offscreen in the light look and in a dark one at a large text
// size (BREVOLA_RENDER_DIR keeps the pictures); every focusable control has a name.
#include "tests/app/events/events_fixture.h"

#include "views/events/manage_events_page.h"
#include "views/events/month_view.h"
#include "views/events/week_view.h"
#include "views/home_pages/sections.h"

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// The same rows are drawn in both looks, and the look is part of the picture's file name, so the
// second pass does not overwrite the first.
class EventsRenderTest : public EventsTest {
protected:
    // One event for each case of the cards: one running over three days, a meeting today, a task
    // tomorrow, a birthday from an earlier year and an event that ended fifteen days ago.
    void addSome() {
        const DateTime t = today();
        addEvent(event(QStringLiteral("Book fair"), t, t.addDays(2)));
        addEvent(event(QStringLiteral("Standup"), t, t, QStringLiteral("09:00"),
                       QStringLiteral("09:30"), EventType::meeting));
        addEvent(event(QStringLiteral("Hand in the report"), t.addDays(1), t.addDays(1),
                       QStringLiteral("14:00"), QStringLiteral("15:00"), EventType::task));
        addEvent(event(QStringLiteral("Ann"), DateTime(1990, t.month(), t.day()),
                       DateTime(1990, t.month(), t.day()), std::nullopt, std::nullopt,
                       EventType::birthday));
        addEvent(event(QStringLiteral("Old trip"), t.addDays(-20), t.addDays(-15)));
    }
    void render(const QString& look) {
        auto* screen = new EventsScreen(scope.get());
        nav->replace(screen);
        settle();
        for (int tab = 0; tab < 3; ++tab) {
            screen->setCurrentTab(tab);
            settle();
            EXPECT_TRUE(window->grab().save(
                renderDir() + QStringLiteral("/events_tab%1_%2.png").arg(tab).arg(look)));
            // Comparing with an empty list, not just testing for emptiness, makes a failure print
            // the controls that lack a name.
            EXPECT_EQ(unnamedControlsIn(screen), QStringList()) << tab;
        }
        EventsBottomsheet::open(screen, scope->events().state().first());
        settle();
        ASSERT_NE(sheet(), nullptr);
        EXPECT_TRUE(
            window->grab().save(renderDir() + QStringLiteral("/event_sheet_%1.png").arg(look)));
        EXPECT_EQ(unnamedControlsIn(sheet()), QStringList());
        // The editor sheet is closed first, so that the manage page opens over the events screen.
        nav->maybePop();
        settle();
        auto* manage = new ManageEventsPage(scope.get());
        nav->open(manage);
        settle();
        // Selecting a row brings the selected look into the picture; the test clock is then moved
        // 150 ms so that it is drawn in its final state.
        manage->toggleRow(1);
        time.advance(std::chrono::milliseconds(150));  // the selected look settled
        settle();
        EXPECT_TRUE(
            window->grab().save(renderDir() + QStringLiteral("/manage_events_%1.png").arg(look)));
        EXPECT_EQ(unnamedControlsIn(manage), QStringList());
        nav->maybePop();
        settle();
    }
};

TEST_F(EventsRenderTest, RendersInTwoLooksAndTextSizes) {
    addSome();
    window->resize(560, 1000);
    // The navigator is fitted to the new window size by hand before anything is drawn.
    nav->setGeometry(window->rect());
    render(QStringLiteral("light"));
    // The theme changes between the passes; render() builds new screens, so the second pass also
    // covers construction under the dark theme with text at 1.5 times the size.
    publishDarkTheme(1.5);
    render(QStringLiteral("dark_large"));
}

}  // namespace
}  // namespace brevola::test

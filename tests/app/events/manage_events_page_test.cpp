// The manage-events page: filters, search, month headers, selection and the deletions that
// drop the events' reminders.
#include "tests/app/events/events_fixture.h"

#include "helpers/skeleton_date_format.h"
#include "services/notification_payload.h"
#include "services/notifications_service.h"
#include "views/events/manage_events_page.h"
#include "widgets/selectable_chip.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Each test stores events through the fixture, opens the page on the navigator and drives it with
// clicks, keys and typed text. What is shown is read from the page's model, and the result of a
// deletion from the fixture's rows() and the event state. Row numbers shift with every filter or
// search, so the tests look rows up by title just before using them.
class ManageEventsPageTest : public EventsTest {
protected:
    ManageEventsPage* openPage() {
        auto* page = new ManageEventsPage(scope.get());
        nav->open(page);
        settle();
        return page;
    }
    // Headers get the prefix "# ", so a month header can't be mistaken for an event with the same
    // text.
    static QStringList rowTexts(ManageEventsPage* page) {
        QStringList out;
        for (int i = 0; i < page->model()->rowCount(); ++i) {
            const auto& r = page->model()->row(i);
            out << (r.header ? QStringLiteral("# ") : QString()) + r.text;
        }
        return out;
    }
    // Skips headers and gives the first match, or -1 when the title is not shown. Callers pass the
    // result straight on, so the title must be visible under the current filter and search.
    int rowOf(ManageEventsPage* page, const QString& title) {
        for (int i = 0; i < page->model()->rowCount(); ++i) {
            if (!page->model()->row(i).header && page->model()->row(i).text == title)
                return i;
        }
        return -1;
    }
    // The event must already be in the state, otherwise the loop schedules nothing and says
    // nothing. The reminder is filed under the event's firestoreID, the same id that keyOf
    // returns.
    void armReminderFor(const QString& title) {
        for (const EventsModel& e : scope->events().state()) {
            if (e.title == title)
                test::waitFor(NotificationsService::instance().scheduleFor(
                    DateTime::now().addDays(3), e.firestoreID, eventPayload(), e.title));
        }
    }
    // Call this before the event is deleted; afterwards the state no longer holds it and the
    // result is an empty string.
    QString keyOf(const QString& title) {
        for (const EventsModel& e : scope->events().state()) {
            if (e.title == title)
                return e.firestoreID;
        }
        return {};
    }
};

TEST_F(ManageEventsPageTest, FiltersSearchAndMonthHeaders) {
    const DateTime t = today();
    // In December the month argument is 13, so the expected headers rely on DateTime carrying it
    // into January.
    const DateTime next = DateTime(t.year(), t.month() + 1, 15);
    addEvent(event(QStringLiteral("Fair"), next, next));
    addEvent(
        event(QStringLiteral("Today"), t, t, QStringLiteral("09:00"), QStringLiteral("10:00")));
    // Started 40 days ago but ended yesterday, so the two dates can lie in different months and
    // show which one the page uses.
    addEvent(event(QStringLiteral("Gone"), t.addDays(-40), t.addDays(-1)));
    ManageEventsPage* page = openPage();
    const QString thisMonth =
        SkeletonDateFormat(QStringLiteral("yMMMM"), QStringLiteral("en")).format(t);
    const QString nextMonth =
        SkeletonDateFormat(QStringLiteral("yMMMM"), QStringLiteral("en")).format(next);
    // "Fair" was added first yet stands last, so the order comes from the dates. "Gone" is absent
    // under the filter the page opens with.
    EXPECT_EQ(rowTexts(page), (QStringList{"# " + thisMonth, "Today", "# " + nextMonth, "Fair"}));
    EXPECT_TRUE(page->menuButton()->isVisible());  // one event is past

    click(page->chip(1));
    EXPECT_EQ(page->filter(), EventsFilter::past);
    EXPECT_EQ(rowTexts(page).last(), QStringLiteral("Gone"));
    // The header is the month of the end date, yesterday, not of the start 40 days ago.
    EXPECT_EQ(rowTexts(page).first(),
              "# " + SkeletonDateFormat(QStringLiteral("yMMMM"), QStringLiteral("en"))
                         .format(t.addDays(-1)));

    // This chip shows past and upcoming events together. Of the three titles only "Fair" contains
    // "fa", and it matches despite the capital.
    click(page->chip(2));
    typeInto(page->searchField(), QStringLiteral("fa"));
    EXPECT_EQ(page->shownEvents().size(), 1);
    typeInto(page->searchField(), QStringLiteral("xyz"));
    EXPECT_FALSE(page->list()->isVisible());
    EXPECT_NE(find(QStringLiteral("No events found"), QAccessible::StaticText), nullptr);
    clickButton(QStringLiteral("Clear search"));
    EXPECT_EQ(page->searchField()->text(), QString());
    // All three are back: clearing the search leaves the chosen filter alone.
    EXPECT_EQ(page->shownEvents().size(), 3);
}

TEST_F(ManageEventsPageTest, SelectionDeletesTheChosenAndTheirReminders) {
    const DateTime t = today();
    addEvent(event(QStringLiteral("A"), t.addDays(1), t.addDays(1)));
    addEvent(event(QStringLiteral("B"), t.addDays(2), t.addDays(2)));
    addEvent(event(QStringLiteral("C"), t.addDays(3), t.addDays(3)));
    // Only A gets a reminder, so an empty pending list at the end means that A's was removed.
    armReminderFor(QStringLiteral("A"));
    const QString keyA = keyOf(QStringLiteral("A"));
    ManageEventsPage* page = openPage();
    EXPECT_FALSE(page->menuButton()->isVisible());  // nothing is past

    // Space toggles the row under the keyboard; the bar shows the count.
    page->list()->setFocus();
    page->list()->setCurrentIndex(page->model()->index(rowOf(page, QStringLiteral("A"))));
    QTest::keyClick(page->list(), Qt::Key_Space);
    settle();
    EXPECT_EQ(page->selection().size(), 1);
    EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("1"));
    // The card eases into its selected look over 150 ms.
    const QModelIndex a = page->model()->index(rowOf(page, QStringLiteral("A")));
    auto amount = [&] {
        return a.data(ManageEventsModel::SelectedAmountRole).toDouble();
    };
    EXPECT_LT(amount(), 0.2);
    // 80 of 150 ms is just past halfway; the bounds 0.2 and 0.8 leave room for the easing curve.
    time.advance(std::chrono::milliseconds(80));
    settle();
    EXPECT_GT(amount(), 0.2);
    EXPECT_LT(amount(), 0.8);
    // 80 + 90 = 170 ms, beyond the 150 ms, so the amount must rest at exactly 1.
    time.advance(std::chrono::milliseconds(90));
    settle();
    EXPECT_DOUBLE_EQ(amount(), 1.0);
    // With a selection a click toggles; Escape clears instead of leaving.
    page->tapRow(rowOf(page, QStringLiteral("B")));
    EXPECT_EQ(page->selection().size(), 2);
    QTest::keyClick(page->list(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(page->selection().isEmpty());
    EXPECT_EQ(nav->top(), page);

    // Select all under a search selects only what is shown.
    typeInto(page->searchField(), QStringLiteral("a"));
    page->toggleRow(rowOf(page, QStringLiteral("A")));
    clickButton(QStringLiteral("Select all"));
    EXPECT_EQ(page->selection().size(), 1);
    // With the search cleared all three rows are shown again, yet only A is selected, so the
    // deletion must follow the selection and not the visible list.
    page->searchField()->clear();
    settle();
    clickButton(QStringLiteral("Delete"));
    answer(QStringLiteral("Yes"));
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 2; }, 3000));
    settle();
    EXPECT_TRUE(page->selection().isEmpty());
    EXPECT_FALSE(NotificationsService::instance().storedReminderId(keyA));
    EXPECT_TRUE(notifications->pending.isEmpty());

    // A row's own delete asks first; Cancel keeps it.
    page->deleteRow(rowOf(page, QStringLiteral("B")));
    answer(QStringLiteral("Cancel"));
    settle();
    EXPECT_EQ(rows().size(), 2);
    // A changed filter clears the selection.
    page->toggleRow(rowOf(page, QStringLiteral("B")));
    click(page->chip(2));
    EXPECT_TRUE(page->selection().isEmpty());
}

TEST_F(ManageEventsPageTest, DeletePastEventsKeepsBirthdaysAndUpcoming) {
    const DateTime t = today();
    addEvent(event(QStringLiteral("Gone"), t.addDays(-3), t.addDays(-1)));
    // Its date is long gone, so only the type birthday can save it from the deletion.
    addEvent(event(QStringLiteral("Ann"), DateTime(1990, 1, 1), DateTime(1990, 1, 1), std::nullopt,
                   std::nullopt, EventType::birthday));
    // Began two days ago and ends today: an event is past only once its end day is over.
    addEvent(event(QStringLiteral("Ends today"), t.addDays(-2), t));
    ManageEventsPage* page = openPage();
    ASSERT_TRUE(page->menuButton()->isVisible());
    page->menu()->actions().first()->trigger();
    answer(QStringLiteral("Yes"));
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 2; }, 3000));
    settle();
    // The birthday from 1990 is still stored, so it does not count as past for the button either.
    EXPECT_FALSE(page->menuButton()->isVisible());
    QStringList left;
    for (const EventsModel& e : scope->events().state()) left << e.title;
    EXPECT_EQ(left, (QStringList{"Ann", "Ends today"}));
}

}  // namespace
}  // namespace brevola::test

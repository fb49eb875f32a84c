// The events section driven as a user drives it: reached from the bottom bar, an event made
// in the sheet, seen on the day, edited and deleted; the week strip's moves and double click;
// the month grid's day sheet; the stored rows and the reminders on the fake platform.
#include "tests/app/events/events_fixture.h"

#include "services/notifications_service.h"
#include "views/events/event_rules.h"
#include "views/events/manage_events_page.h"
#include "views/events/month_view.h"
#include "views/events/week_view.h"
#include "views/home_pages/sections.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/text_controller.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// The tests enter through the bottom bar, so events added before openFromBottomBar() are already
// there when the calendars are built.
class EventsScreenTest : public EventsTest {
protected:
    // The events section as the bottom bar of another section opens it.
    EventsScreen* openFromBottomBar() {
        // Starting from another section makes the click on "Events" a real change of screen. The
        // cast below gives null if the click led elsewhere, which callers assert.
        QWidget* notes = makeSectionScreen(1, scope.get());
        nav->replace(notes);
        settle();
        clickButton(QStringLiteral("Events"));
        return qobject_cast<EventsScreen*>(nav->top());
    }
    // Calendar 0 is the day tab; the week is 1 and the month is 2.
    DayView* dayView(EventsScreen* screen) { return qobject_cast<DayView*>(screen->calendar(0)); }
};

TEST_F(EventsScreenTest, AnEventIsMadeSeenOnTheDayEditedAndDeleted) {
    EventsScreen* screen = openFromBottomBar();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentTab(), 0);

    clickButton(QStringLiteral("New event"));
    ASSERT_NE(sheet(), nullptr);
    typeInto(titleField(), QStringLiteral("Dentist"));
    clickButton(QStringLiteral("Create"));
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 1; }, 3000));
    // The row can be there before the sheet has closed, so the test settles before it expects the
    // sheet to be gone.
    settle();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(rows().first().value(QStringLiteral("title")).toString(), QStringLiteral("Dentist"));
    EXPECT_EQ(rows().first().value(QStringLiteral("eventType")).toInt(), int(EventType::event));

    EventCard* card = cardTitled(dayView(screen), QStringLiteral("Dentist"));
    ASSERT_NE(card, nullptr);
    click(card);
    ASSERT_NE(sheet(), nullptr);
    ASSERT_NE(button(QStringLiteral("Update")), nullptr);
    // Cleared first, so that the typed text is the whole new title.
    titleField()->clear();
    typeInto(titleField(), QStringLiteral("Dentist at ten"));
    clickButton(QStringLiteral("Update"));
    ASSERT_TRUE(waitUntil(
        [&] {
            return rows().first().value(QStringLiteral("title")).toString() ==
                   QStringLiteral("Dentist at ten");
        },
        3000));
    settle();
    EXPECT_EQ(rows().size(), 1);

    // The card is looked up again after each change instead of being kept, since the day may have
    // replaced its cards in the meantime.
    card = cardTitled(dayView(screen), QStringLiteral("Dentist at ten"));
    ASSERT_NE(card, nullptr);
    // A cancelled confirmation keeps it; "Yes" deletes it.
    click(card->deleteButton());
    answer(QStringLiteral("Cancel"));
    EXPECT_EQ(rows().size(), 1);
    card = cardTitled(dayView(screen), QStringLiteral("Dentist at ten"));
    ASSERT_NE(card, nullptr);
    click(card->deleteButton());
    answer(QStringLiteral("Yes"));
    ASSERT_TRUE(waitUntil([&] { return rows().isEmpty(); }, 3000));
    settle();
    // The notifier and the view are checked apart: the row has gone from the table, and its card
    // must have gone from the day too.
    EXPECT_EQ(cardTitled(dayView(screen), QStringLiteral("Dentist at ten")), nullptr);
}

TEST_F(EventsScreenTest, TheDayListsAllDayEventsApartAndFollowsThePicker) {
    const DateTime d = today();
    addEvent(event(QStringLiteral("Fair"), d, d.addDays(2)));
    addEvent(event(QStringLiteral("Standup"), d, d, QStringLiteral("09:00"),
                   QStringLiteral("10:00"), EventType::meeting));
    // This show ends after midnight, at 01:00, but its dates stay on one day: it must fill the day
    // down to the last row and not reappear at the top.
    addEvent(
        event(QStringLiteral("Late show"), d, d, QStringLiteral("22:00"), QStringLiteral("01:00")));
    EventsScreen* screen = openFromBottomBar();
    ASSERT_NE(screen, nullptr);
    DayView* day = dayView(screen);
    ASSERT_TRUE(day->hasAllDayHeading());
    ASSERT_EQ(day->allDayCards().size(), 1);
    // On the first day of a fair that ends two days later, two days remain and 0.0% has passed.
    // The two spaces are part of the expected name.
    EXPECT_EQ(day->allDayCards().first()->accessibleName(),
              QStringLiteral("Fair, Days remaining: 2  0.0%"));
    // A card is listed from the row before its start hour up to the row before its end hour: 09:00
    // to 10:00 takes rows 8 and 9 and leaves row 10 empty. The show at 22:00 starts at row 21 in
    // the same way and runs to row 23.
    for (int h : {8, 9}) EXPECT_EQ(day->cardsInHour(h).size(), 1) << h;
    EXPECT_TRUE(day->cardsInHour(10).isEmpty());
    for (int h : {21, 22, 23}) EXPECT_EQ(day->cardsInHour(h).size(), 1) << h;
    EXPECT_TRUE(day->cardsInHour(0).isEmpty());
    EXPECT_EQ(day->cardsInHour(8).first()->accessibleName(),
              QStringLiteral("Standup, 09:00 - 10:00"));

    // A 12-hour clock relabels the rows at the next build.
    use24 = false;
    // Selecting the same day again forces the rebuild that reads use24 through the fixture's hook.
    // The cards keep their rows; just the labels change.
    day->setSelectedDay(d);
    EXPECT_EQ(day->hourLabels().first(), QStringLiteral("12 AM"));
    EXPECT_EQ(day->cardsInHour(9).size(), 1);

    // Another day from the picker: nothing there, no all-day heading, 24 empty rows.
    click(day->header());
    auto* chooser = ModalOverlay::openOver<DatePickerDialog>(window.get());
    ASSERT_NE(chooser, nullptr);
    // Five days on is past the fair's last day, which is two days from today, so neither the
    // heading nor an hour row may have anything to show.
    const QDate later = d.addDays(5).toQDateTime().date();
    chooser->calendar()->setSelectedDate(later);
    click(chooser->okButton());
    EXPECT_EQ(day->selectedDay(), DateTime(later.year(), later.month(), later.day()));
    EXPECT_FALSE(day->hasAllDayHeading());
    int listed = 0;
    for (int h = 0; h < 24; ++h) listed += int(day->cardsInHour(h).size());
    EXPECT_EQ(listed, 0);
}

TEST_F(EventsScreenTest, TheWeekStripMovesByKeysAndDeletesOnADoubleClickWithItsReminder) {
    const DateTime d = today();
    const qint64 id = addEvent(event(QStringLiteral("Trip"), d, d.addDays(1)));
    const EventsModel stored = scope->events().state().first();
    // The reminder is armed through the service directly, under the event's firestoreID, and for
    // tomorrow so that it is still pending when the event is deleted.
    test::waitFor(NotificationsService::instance().scheduleFor(
        DateTime::now().addDays(1), stored.firestoreID, eventPayload(), stored.title));
    ASSERT_TRUE(NotificationsService::instance().storedReminderId(stored.firestoreID));
    EventsScreen* screen = openFromBottomBar();
    ASSERT_NE(screen, nullptr);
    clickButton(QStringLiteral("Week"));
    auto* week = qobject_cast<WeekView*>(screen->calendar(1));
    ASSERT_NE(week, nullptr);
    ASSERT_EQ(week->dates().size(), 30);
    // The strip begins on the day whose weekday() is 1, so today is in column weekday() - 1, from
    // 0 to 6: a weekday() of 3 gives column 2.
    const int todayColumn = int(DateTime::now().weekday()) - 1;
    ASSERT_EQ(week->cardsIn(todayColumn).size(), 1);

    // Alt+Right drops it on tomorrow, its end day: the start moves, the end stays.
    EventCard* card = week->cardsIn(todayColumn).first();
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(
        waitUntil([&] { return scope->events().state().first().startDate == d.addDays(1); }, 3000));
    settle();
    EventsModel moved = scope->events().state().first();
    EXPECT_EQ(moved.startDate, d.addDays(1));
    EXPECT_EQ(moved.endDate, d.addDays(1));
    // A drop on its own start day does nothing.
    week->drop(moved, todayColumn, todayColumn + 1);
    settle();
    EXPECT_EQ(scope->events().state().first().startDate, d.addDays(1));

    card = week->cardsIn(todayColumn + 1).first();
    // The double click deletes at once: unlike the delete button on a day card, it asks for no
    // confirmation that the test would have to answer.
    QTest::mouseDClick(card, Qt::LeftButton, {}, card->rect().center());
    ASSERT_TRUE(waitUntil([&] { return rows().isEmpty(); }, 3000));
    settle();
    // Deleting the event must clear both the stored reminder id and the pending notification, or a
    // reminder would fire for an event that no longer exists.
    EXPECT_FALSE(NotificationsService::instance().storedReminderId(stored.firestoreID));
    EXPECT_TRUE(notifications->pending.isEmpty());
    // The id that addEvent() returned is the one the stored record carries.
    EXPECT_EQ(id, *stored.id);
}

TEST_F(EventsScreenTest, AWeekCardHeldHalfASecondIsDraggedToAnotherDay) {
    const DateTime d = today();
    addEvent(event(QStringLiteral("Trip"), d, d));
    EventsScreen* screen = openFromBottomBar();
    ASSERT_NE(screen, nullptr);
    clickButton(QStringLiteral("Week"));
    auto* week = qobject_cast<WeekView*>(screen->calendar(1));
    const int from = int(DateTime::now().weekday()) - 1;
    // Today's column is at most 6, so the target is at most 8 and stays within the strip's thirty
    // days.
    const int to = from + 2;
    EventCard* card = week->cardsIn(from).first();
    // Events go straight to the given widget, with the global point mapped into its coordinates.
    // The card thus keeps receiving the move and the release although the pointer is over another
    // column by then, as it would while holding the mouse.
    auto send = [](QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, w->mapFromGlobal(global), w->mapFromGlobal(global), global,
                      Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const QPoint start = card->mapToGlobal(card->rect().center());
    const QPoint target = week->column(to)->mapToGlobal(week->column(to)->rect().center());
    send(card, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The hold is measured on the test clock: at 499 ms there must be no drag copy yet, and one
    // more millisecond completes the half second and brings it up.
    time.advance(std::chrono::milliseconds(499));
    settle();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("weekDragCopy")), nullptr);
    time.advance(std::chrono::milliseconds(1));
    settle();
    ASSERT_NE(window->findChild<QLabel*>(QStringLiteral("weekDragCopy")), nullptr);
    send(card, QEvent::MouseMove, target, Qt::LeftButton);
    // No button is held any more once the release is delivered, hence NoButton, with the left
    // button still named as the one that changed.
    send(card, QEvent::MouseButtonRelease, target, Qt::NoButton);
    ASSERT_TRUE(waitUntil(
        [&] { return sameDay(scope->events().state().first().startDate, week->dates()[to]); },
        3000));
    settle();
    const EventsModel moved = scope->events().state().first();
    EXPECT_EQ(moved.startDate, dayOf(week->dates()[to]));
    EXPECT_EQ(moved.endDate, dayOf(week->dates()[to]));  // past its end: a one-day event
    // The floating copy must go away with the drop and not stay over the window.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("weekDragCopy")), nullptr);

    // A click opens the sheet once the double-click time has gone by.
    card = week->cardsIn(to).first();
    // A single click may be the first half of a double click, which deletes. The sheet therefore
    // stays closed until the double-click interval has passed on the test clock.
    click(card);
    EXPECT_EQ(sheet(), nullptr);
    time.advance(std::chrono::milliseconds(QApplication::doubleClickInterval()));
    settle();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->titleController()->text(), QStringLiteral("Trip"));
}

TEST_F(EventsScreenTest, AMonthDayOpensItsDayInASheet) {
    const DateTime d = today();
    addEvent(event(QStringLiteral("Ann"), DateTime(1990, d.month(), d.day()),
                   DateTime(1990, d.month(), d.day()), std::nullopt, std::nullopt,
                   EventType::birthday));
    EventsScreen* screen = openFromBottomBar();
    ASSERT_NE(screen, nullptr);
    clickButton(QStringLiteral("Month"));
    auto* month = qobject_cast<MonthView*>(screen->calendar(2));
    ASSERT_NE(month, nullptr);
    // Twelve months on either side of the current one, 12 + 1 + 12 = 25, which puts the current
    // month in section 12.
    EXPECT_EQ(month->months().size(), 25);
    EXPECT_EQ(month->initialSection(), 12);
    MonthGrid* grid = month->grid(12);
    EXPECT_EQ(grid->iconsOf(d.day()).size(), 1);  // a birthday of an earlier year
    grid->setFocus();
    // Return is pressed without an arrow key before it, so the day that opens is the one the grid
    // starts on, which must be today.
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
    // The day view is searched for inside the top page, since here it sits in a sheet and not in
    // the screen's own day tab.
    auto* day = nav->top()->findChild<DayView*>();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->selectedDay(), d);
    EXPECT_EQ(day->allDayCards().size(), 1);
    nav->maybePop();
    settle();
    // Closing the day must lead back to the very screen it was opened from, not to a new one.
    EXPECT_EQ(nav->top(), screen);
}

}  // namespace
}  // namespace brevola::test

/*
 * Prepares an events test on top of the sheet fixture and gives it short ways to create, find and
 * inspect events. SetUp loads the events before the test body runs, so the notifier's state is
 * ready from the first line. The helpers reach the app from both ends: addEvent() writes through
 * the notifier and waits for the result, while rows() reads the table with SQL. The clock format
 * is a hook shared by the day views; it reads use24 from the running test and is put back in
 * TearDown.
 */
#pragma once
// The events screens over the editor-sheet fixture (a database file and preferences in a
// temporary folder, fake notifications, the snackbar host, a navigator as the root mounts
// it), with the event rows as SQL sees them.

#include "tests/app/task_screen/sheet_fixture.h"
#include "tests/support/wait_until.h"
#include "view_models/notifiers/events_notifier.h"
#include "views/events/day_view.h"
#include "views/events/event_card.h"
#include "views/events/events_bottomsheet.h"
#include "views/events/events_screen.h"
#include "widgets/generic_dialog.h"

#include <QLineEdit>

namespace brevola::test {

class EventsTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        // The hook captures this, so the former one must be restored before the fixture goes away.
        previous24 = DayView::setUses24HourClock([this] { return use24; });
        test::waitFor(scope->events().loadEvents());
    }
    void TearDown() override {
        DayView::setUses24HourClock(previous24);
        SheetTest::TearDown();
    }
    // Null whenever another page is on top, which is how tests see that the sheet has closed.
    EventsBottomsheet* sheet() const { return qobject_cast<EventsBottomsheet*>(nav->top()); }
    QLineEdit* titleField() const {
        return qobject_cast<QLineEdit*>(
            find(QStringLiteral("Event Title"), QAccessible::EditableText));
    }
    qint64 addEvent(EventsModel e) { return test::waitFor(scope->events().addEvent(std::move(e))); }
    static EventsModel event(QString title, DateTime start, DateTime end,
                             std::optional<QString> from = std::nullopt,
                             std::optional<QString> to = std::nullopt,
                             EventType type = EventType::event) {
        EventsModel e;
        e.title = std::move(title);
        e.startDate = start;
        e.endDate = end;
        e.startTime = std::move(from);
        e.endTime = std::move(to);
        e.eventType = type;
        return e;
    }
    // Ordered by id, so first() is the row with the lowest id.
    SqlRows rows() { return query(db(), QStringLiteral("SELECT * FROM events ORDER BY id")); }
    // Answers the open confirmation with the button of that text.
    void answer(const QString& label) {
        ASSERT_TRUE(
            waitUntil([&] { return GenericDialog::openOver(window.get()) != nullptr; }, 3000));
        clickButton(label);
    }
    static QList<EventCard*> cardsIn(QWidget* root) {
        QList<EventCard*> out;
        for (EventCard* c : root->findChildren<EventCard*>()) {
            // Visibility is judged relative to root, so cards hidden inside it are left out even
            // if root itself is not on screen.
            if (c->isVisibleTo(root))
                out << c;
        }
        return out;
    }
    static EventCard* cardTitled(QWidget* root, const QString& title) {
        for (EventCard* c : cardsIn(root)) {
            if (c->event().title == title)
                return c;
        }
        return nullptr;
    }

    bool use24 = true;
    std::function<bool()> previous24;
};

}  // namespace brevola::test

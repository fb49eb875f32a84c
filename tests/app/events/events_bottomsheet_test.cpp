// The event editor sheet: its controls by type, the record it stores, the reminder it arms
// and its refusal of an empty title.
#include "tests/app/events/events_fixture.h"

#include "helpers/locale_formats.h"
#include "services/notification_payload.h"
#include "views/events/event_rules.h"
#include "views/task_screen/time_picker_dialog.h"
#include "widgets/bottom_sheet_datetime_picker.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Each test drives the sheet through the navigator's top page and checks it at up to four places:
// the values held by the open sheet, the notifier's state, the SQL row and the fake platform's
// pending notifications.
class EventsBottomsheetTest : public EventsTest {
protected:
    // Without a record the sheet offers "Create"; with one it offers "Update". The result is null
    // when something other than the sheet is on top after settling, so callers assert it before
    // going on.
    EventsBottomsheet* open(std::optional<EventsModel> e = std::nullopt) {
        EventsBottomsheet::open(base, std::move(e));
        settle();
        return sheet();
    }
    // The steps are Down presses counted from the entry now selected, not an index into the list.
    // The ASSERT leaves this helper alone: the calling test would carry on after a failure here.
    void chooseType(int steps) {
        QComboBox* box = sheet()->typeSelector();
        ASSERT_NE(box, nullptr);
        box->setFocus();
        for (int i = 0; i < steps; ++i) QTest::keyClick(box, Qt::Key_Down);
        settle();
    }
    bool shown(const QString& name) { return button(name) != nullptr; }
};

TEST_F(EventsBottomsheetTest, ABirthdayIsAOneDayAllDayEventWithItsReminder) {
    ASSERT_NE(open(), nullptr);
    for (const char* name : {"Start Date", "End Date", "Start Time", "End Time", "All Day Event"})
        EXPECT_TRUE(shown(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(shown(QStringLiteral("Reminder")));
    typeInto(titleField(), QStringLiteral("Ann"));
    chooseType(1);  // Event, then Birthday
    EXPECT_EQ(sheet()->values().type, EventType::birthday);
    EXPECT_TRUE(sheet()->values().allDay);
    // The same five controls as above, now gone: a birthday has one date, offered under the name
    // "Date" instead of "Start Date".
    for (const char* name : {"End Date", "Start Time", "End Time", "All Day Event", "Start Date"})
        EXPECT_FALSE(shown(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(shown(QStringLiteral("Date")));
    EXPECT_EQ(sheet()->typeSelector()->accessibleName(), QStringLiteral("Event Type"));

    clickButton(QStringLiteral("Reminder"));
    // The wheel sheet is looked up over the window, not inside the editor sheet, and may take a
    // moment to open, hence the wait before the pointer is fetched.
    ASSERT_TRUE(waitUntil(
        [&] { return ModalOverlay::openOver<DateTimeWheelSheet>(window.get()) != nullptr; }, 3000));
    auto* wheel = ModalOverlay::openOver<DateTimeWheelSheet>(window.get());
    // Saving the wheel untouched accepts the moment it proposes, which is enough to turn the
    // reminder on (values().reminder becomes 1).
    click(wheel->saveButton());
    EXPECT_EQ(sheet()->values().reminder, 1);
    EXPECT_NE(sheet()->findChild<QWidget*>(QStringLiteral("reminderOn")), nullptr);
    clickButton(QStringLiteral("Create"));
    // This is the one wait after "Create". The row is read right after it, so the test relies on
    // the event being stored before its reminder is armed.
    ASSERT_TRUE(waitUntil([&] { return notifications->pending.size() == 1; }, 3000));
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().value(QStringLiteral("eventType")).toInt(), int(EventType::birthday));
    EXPECT_EQ(stored.first().value(QStringLiteral("startDate")),
              stored.first().value(QStringLiteral("endDate")));
    // A real SQL null is expected here, not an empty text: null times are how an all-day event is
    // stored.
    EXPECT_TRUE(stored.first().value(QStringLiteral("startTime")).isNull());
    EXPECT_TRUE(stored.first().value(QStringLiteral("endTime")).isNull());
    const EventsModel saved = scope->events().state().first();
    EXPECT_EQ(notifications->pending.first().request.payload, encodePayload(eventPayload()));
    // The reminder id is filed under the record's firestoreID, so the record is read back from the
    // notifier to learn that key.
    EXPECT_TRUE(NotificationsService::instance().storedReminderId(saved.firestoreID));
    // An empty title means that no snackbar came up: a successful save is silent.
    EXPECT_EQ(snackbarTitle(), QString());
}

TEST_F(EventsBottomsheetTest, AnEmptyTitleIsRefusedAndTheSheetStays) {
    ASSERT_NE(open(), nullptr);
    clickButton(QStringLiteral("Create"));
    EXPECT_EQ(snackbarTitle(), QStringLiteral("Can't save empty event title"));
    ASSERT_NE(sheet(), nullptr);
    // The refusal also puts the cursor back in the title, ready for typing.
    EXPECT_TRUE(titleField()->hasFocus());
    EXPECT_TRUE(rows().isEmpty());
    // Blanks are a title; with the reminder off nothing is armed; the save is counted.
    const qint64 before = prefs->reviewCounter();
    typeInto(titleField(), QStringLiteral("  "));
    clickButton(QStringLiteral("Create"));
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 1; }, 3000));
    // The counter gets its own wait, as the row may be visible before the save is counted.
    // Comparing with before + 1 keeps the check independent of the value the preferences started
    // with.
    ASSERT_TRUE(waitUntil([&] { return prefs->reviewCounter() == before + 1; }, 3000));
    EXPECT_TRUE(notifications->pending.isEmpty());
}

TEST_F(EventsBottomsheetTest, AnEditKeepsItsKeyAndAllDayFollowsTheStoredTimes) {
    const DateTime d(2026, 6, 10);
    // The fair runs from 10 to 13 June and has no times, which is what makes the sheet open as
    // all-day.
    addEvent(event(QStringLiteral("Fair"), d, d.addDays(3)));
    // Read back from the notifier because event() fills in neither id nor firestoreID, and both
    // are compared after the edit.
    EventsModel fair = scope->events().state().first();
    ASSERT_NE(open(fair), nullptr);
    EXPECT_TRUE(sheet()->values().allDay);
    EXPECT_FALSE(shown(QStringLiteral("Start Time")));
    ASSERT_TRUE(shown(QStringLiteral("Update")));
    // Turning all-day off shows the times, "All Day" while there is none; a picked start
    // time is also the end time when there is no end.
    auto* allDay = sheet()->findChild<QWidget*>(QStringLiteral("allDayBox"));
    ASSERT_NE(allDay, nullptr);
    click(allDay);  // the row, beside its switch
    EXPECT_FALSE(sheet()->values().allDay);
    EXPECT_NE(find(QStringLiteral("All Day"), QAccessible::StaticText), nullptr);
    clickButton(QStringLiteral("Start Time"));
    auto* clock = ModalOverlay::openOver<TimePickerDialog>(window.get());
    ASSERT_NE(clock, nullptr);
    clock->hourField()->setValue(9);
    clock->minuteField()->setValue(30);
    click(clock->okButton());
    EXPECT_EQ(sheet()->values().startTime, QTime(9, 30));
    clickButton(QStringLiteral("Update"));
    // The row exists before the save, so a row count would prove nothing; the wait is for the
    // start time to stop being null.
    ASSERT_TRUE(waitUntil(
        [&] { return !rows().first().value(QStringLiteral("startTime")).isNull(); }, 3000));
    // Still one row with the same two keys: the edit updates the record in place and adds no
    // second one.
    EXPECT_EQ(rows().size(), 1);
    const EventsModel edited = scope->events().state().first();
    EXPECT_EQ(edited.firestoreID, fair.firestoreID);
    EXPECT_EQ(edited.id, fair.id);
    EXPECT_EQ(edited.endDate, d.addDays(3));
    EXPECT_EQ(edited.startTime, QStringLiteral("09:30"));
    // No end time was picked, so the end took the start's 09:30, while the end date stayed on 13
    // June.
    EXPECT_EQ(edited.endTime, QStringLiteral("09:30"));

    // From here on forEdit() is tested by itself, without a sheet. A start time without an end
    // time is enough to make the event timed.
    EventsModel half = fair;
    half.startTime = QStringLiteral("09:00");
    half.endTime.reset();
    EXPECT_FALSE(EventSheetValues::forEdit(half, DateTime::now()).allDay);
    half.startTime = QStringLiteral("7 h 30");  // unreadable: no time, still not all-day
    // All-day is decided by whether a time text is stored, not by whether it can be read: "7 h 30"
    // gives no startTime, yet allDay stays false.
    const EventSheetValues unread = EventSheetValues::forEdit(half, DateTime::now());
    EXPECT_FALSE(unread.allDay);
    EXPECT_EQ(unread.startTime, std::nullopt);
}

TEST_F(EventsBottomsheetTest, AnEventSavedUnchangedKeepsItsStoredTimes) {
    // Times written by a device in another language, under the app's English.
    const DateTime d(2026, 6, 10);
    // One time uses the English afternoon mark after the digits, the other the Korean mark before
    // them. Both must be read whatever the app's language: 2:30 becomes 14:30 and 4:00 becomes
    // 16:00.
    addEvent(event(QStringLiteral("Call"), d, d, QStringLiteral("2:30 PM"),
                   QString::fromUtf8("오후 4:00")));
    const EventsModel call = scope->events().state().first();
    ASSERT_NE(open(call), nullptr);
    EXPECT_FALSE(sheet()->values().allDay);
    EXPECT_EQ(sheet()->values().startTime, QTime(14, 30));
    EXPECT_EQ(sheet()->values().endTime, QTime(16, 0));
    // The save writes the title back over this one: then the times are written too.
    query(db(), QStringLiteral("UPDATE events SET title = 'outside'"));
    // With the title changed to "outside" behind the notifier's back, its return to "Call" shows
    // that the write has happened. Otherwise the row would look the same before and after an
    // unchanged save.
    clickButton(QStringLiteral("Update"));
    ASSERT_TRUE(waitUntil(
        [&] {
            settle();
            return rows().first().value(QStringLiteral("title")).toString() ==
                   QStringLiteral("Call");
        },
        3000));
    const EventsModel saved = scope->events().state().first();
    // The texts must come back exactly as they were stored, not reformatted as "14:30" or "16:00",
    // both in the notifier's state and in the row.
    EXPECT_EQ(saved.startTime, QStringLiteral("2:30 PM"));
    EXPECT_EQ(saved.endTime, QString::fromUtf8("오후 4:00"));
    EXPECT_EQ(rows().first().value(QStringLiteral("startTime")).toString(),
              QStringLiteral("2:30 PM"));
}

TEST(EventSheetValues, DatesFollowTheTypeAndTheRecordItsKind) {
    // This test uses no fixture, so it sets the display language itself.
    setDisplayLocaleProvider([] { return QStringLiteral("en"); });
    const DateTime d(2026, 6, 10);
    // One moment is split in two: 10 June 14:05 gives the start date 10 June at midnight and the
    // start time 14:05.
    EventSheetValues v = EventSheetValues::forNew(DateTime(2026, 6, 10, 14, 5));
    EXPECT_EQ(v.startDate, d);
    EXPECT_EQ(v.startTime, QTime(14, 5));
    v.pickEndDate(d.addDays(5));
    v.pickStartDate(d.addDays(2));  // earlier than the end: the end stays
    EXPECT_EQ(v.endDate, d.addDays(5));
    v.pickStartDate(d.addDays(8));  // past the end: the end follows
    EXPECT_EQ(v.endDate, d.addDays(8));
    // The type is assigned directly, which leaves the dates alone. The end is then moved to 22
    // June and the start to 19 June; an event would keep the later end, a task pulls it back to 19
    // June.
    v.type = EventType::task;
    v.pickEndDate(d.addDays(12));
    v.pickStartDate(d.addDays(9));  // a task's end always follows its start
    EXPECT_EQ(v.endDate, d.addDays(9));

    EventSheetValues meeting = EventSheetValues::forNew(DateTime(2026, 6, 10, 9, 0));
    meeting.chooseType(EventType::meeting);
    // An end four days on can be picked, but record() brings a meeting back to one day, so the
    // stored end date equals the start date.
    meeting.pickEndDate(d.addDays(4));
    meeting.endTime = QTime(10, 30);
    const EventsModel r = meeting.record(QStringLiteral("Standup"), std::nullopt);
    EXPECT_FALSE(meeting.allDay);
    EXPECT_EQ(r.endDate, r.startDate);
    EXPECT_EQ(r.startTime, QStringLiteral("09:00"));
    EXPECT_EQ(r.endTime, QStringLiteral("10:30"));

    // record() fills a missing end time from the start, so 09:00 is stored twice.
    EventSheetValues noEnd = EventSheetValues::forNew(DateTime(2026, 6, 10, 9, 0));
    noEnd.endTime.reset();
    EXPECT_EQ(noEnd.record(QStringLiteral("x"), std::nullopt).endTime, QStringLiteral("09:00"));
    // The start time is still held in the values; record() leaves out both times as soon as allDay
    // is set.
    noEnd.allDay = true;
    EXPECT_EQ(noEnd.record(QStringLiteral("x"), std::nullopt).startTime, std::nullopt);
    EXPECT_EQ(noEnd.record(QStringLiteral("x"), std::nullopt).endTime, std::nullopt);
}

}  // namespace
}  // namespace brevola::test

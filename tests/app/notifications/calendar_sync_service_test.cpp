/*
 * Checks how tasks and events are turned into calendar events, when the sync service calls the
 * device calendar, and which event id it hands back. The first two tests call the static
 * conversion directly; the fixture tests run the service against a fake calendar that records its
 * calls and returns a preset answer. The service gets preferences and calendar through callbacks,
 * so a test can change either between calls. Time comes from the fake scheduler, so a wait of
 * hours costs no real time.
 */
#include "notifications_fixture.h"

#include "base/async/delay.h"
#include "services/calendar_sync_service.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

using namespace brevola;
using namespace std::chrono_literals;

namespace {

class FakeDeviceCalendar : public DeviceCalendar {
public:
    QCoro::Task<CalendarResult<bool>> hasPermissions() override {
        ++permissionChecks;
        // The success flag and the value both follow permitted, so a refusal comes back as a
        // failed result as well as a false value.
        co_return CalendarResult<bool>{permitted, permitted, {}};
    }
    QCoro::Task<CalendarResult<QString>> createOrUpdateEvent(CalendarEvent event) override {
        // Recorded before the possible wait, so a call that hangs still shows up in written.
        written.append(event);
        if (hang) {
            co_await async::delay(std::chrono::hours(1));
        }
        co_return answer;
    }
    QCoro::Task<CalendarResult<bool>> deleteEvent(QString calendarId, QString eventId) override {
        // Both ids go into one string, such as "cal/ev-1", so a single comparison also proves the
        // right calendar was used.
        deleted.append(calendarId + QLatin1Char('/') + eventId);
        co_return CalendarResult<bool>{true, true, {}};
    }
    bool permitted = true;
    bool hang = false;
    int permissionChecks = 0;
    CalendarResult<QString> answer{true, QStringLiteral("ev-new"), {}};
    QList<CalendarEvent> written;
    QStringList deleted;
};

class CalendarSyncTest : public test::NotificationsTest {
protected:
    void SetUp() override {
        // The base SetUp creates prefs, which the callback below hands out.
        NotificationsTest::SetUp();
        calendarService = std::make_shared<CalendarSyncService>(
            CalendarSyncService::Options{.prefs = [this] { return prefs; },
                                         .calendar =
                                             [this] {
                                                 return device;
                                             }});
    }
    // Export needs the switch and a calendar id together. Each write is waited for, so both are
    // stored before the service reads them.
    void enable() {
        test::waitFor(prefs->setBoolValue(QStringLiteral("sync_to_calendar"), true));
        test::waitFor(prefs->setString(QStringLiteral("sync_calendar_id"), QStringLiteral("cal")));
    }
    test::ScopedTimeZone zone{"Europe/Berlin"};
    std::shared_ptr<FakeDeviceCalendar> device = std::make_shared<FakeDeviceCalendar>();
    std::shared_ptr<CalendarSyncService> calendarService;
};

// A task fills 09:00 to 10:00 local time on its due day. Text and plan are trimmed and joined by a
// blank line, and a blank one is left out: "  bring ID " with " 1. go " gives "bring ID\n\n1. go",
// while blank text without a plan gives no description at all.
TEST(CalendarEventTest, TasksBecomeOneHourAtNineOnTheirDueDay) {
    struct Case {
        QString due, text;
        std::optional<QString> plan;
        bool exported;
        std::optional<QString> description;
    };
    // Due days read day/month/year, so 05/03/2024 is 5 March. A day that does not exist, such as
    // 31/02/2024, gives no event instead of rolling over into March.
    const QList<Case> cases = {
        {QStringLiteral("05/03/2024"), QStringLiteral("  bring ID "), QStringLiteral(" 1. go "),
         true, QStringLiteral("bring ID\n\n1. go")},
        {QStringLiteral(" 05/03/2024 "), QStringLiteral("   "), std::nullopt, true, std::nullopt},
        {QStringLiteral("05/03/2024"), QString(), QStringLiteral("plan"), true,
         QStringLiteral("plan")},
        {QString(), QStringLiteral("x"), std::nullopt, false, std::nullopt},
        {QStringLiteral("31/02/2024"), QStringLiteral("x"), std::nullopt, false, std::nullopt},
        {QStringLiteral("tomorrow"), QStringLiteral("x"), std::nullopt, false, std::nullopt},
    };
    test::ScopedTimeZone zone("Europe/Berlin");
    for (const Case& c : cases) {
        const TaskModel task{.title = QStringLiteral("Visa"),
                             .text = c.text,
                             .tobedone = c.due,
                             .howToAchieve = c.plan,
                             .calendarEventId = QStringLiteral("ev-1")};
        const auto event = CalendarSyncService::calendarEventFor(task, QStringLiteral("cal"));
        // A mismatch stops the test here, because the checks below dereference the event.
        ASSERT_EQ(event.has_value(), c.exported) << c.due.toStdString();
        if (!event)
            continue;
        EXPECT_EQ(event->start, DateTime(2024, 3, 5, 9));
        EXPECT_EQ(event->end - event->start, std::chrono::seconds(3600));
        EXPECT_EQ(event->description, c.description);
        EXPECT_EQ(event->eventId, QStringLiteral("ev-1"));
        EXPECT_FALSE(event->allDay);
        EXPECT_EQ(event->availability, CalendarAvailability::busy);
    }
}

TEST(CalendarEventTest, EventsTakeTheirTimesOrAreAllDay) {
    struct Case {
        std::optional<QString> start, end;
        DateTime from, to;
        bool allDay;
    };
    // Set before the table, so the local times in it and those made in the loop share one zone.
    test::ScopedTimeZone zone("Europe/Berlin");
    // Without times the event is all day, in UTC, up to 23:59 on the last day. A start alone lasts
    // one hour and ignores the end date: 14:30 ends at 15:30 on the 5th, not the 7th. An end alone
    // starts at 23:59 on the first day. Parts that are no number count as zero, so "7" is 07:00
    // and "x:15" is 00:15.
    const QList<Case> cases = {
        {std::nullopt, std::nullopt, DateTime::utc(2024, 3, 5), DateTime::utc(2024, 3, 7, 23, 59),
         true},
        {QStringLiteral("14:30"), std::nullopt, DateTime(2024, 3, 5, 14, 30),
         DateTime(2024, 3, 5, 15, 30), false},
        {QStringLiteral("2:30 PM"), QStringLiteral("4:05 PM"), DateTime(2024, 3, 5, 14, 30),
         DateTime(2024, 3, 7, 16, 5), false},
        {QStringLiteral("12:10 AM"), QStringLiteral("오후 1:00"), DateTime(2024, 3, 5, 0, 10),
         DateTime(2024, 3, 7, 13, 0), false},
        {std::nullopt, QStringLiteral("10:00"), DateTime(2024, 3, 5, 23, 59),
         DateTime(2024, 3, 7, 10, 0), false},
        {QStringLiteral("7"), QStringLiteral("x:15"), DateTime(2024, 3, 5, 7, 0),
         DateTime(2024, 3, 7, 0, 15), false},
    };
    for (const Case& c : cases) {
        const EventsModel source{.title = QStringLiteral("Trip"),
                                 .startDate = DateTime(2024, 3, 5),
                                 .endDate = DateTime(2024, 3, 7),
                                 .startTime = c.start,
                                 .endTime = c.end};
        const CalendarEvent event =
            CalendarSyncService::calendarEventFor(source, QStringLiteral("cal"));
        EXPECT_EQ(event.start, c.from) << c.start.value_or(QStringLiteral("-")).toStdString();
        EXPECT_EQ(event.end, c.to) << c.end.value_or(QStringLiteral("-")).toStdString();
        EXPECT_EQ(event.allDay, c.allDay);
        EXPECT_FALSE(event.description.has_value());
    }
}

// An empty calendar id counts as none chosen. The old id comes back unchanged, so a caller can
// store the result either way, and the zero permission checks show that the preferences are
// consulted before the device.
TEST_F(CalendarSyncTest, ExportIsOffUntilBothPreferencesAreSet) {
    const TaskModel task{.tobedone = QStringLiteral("05/03/2024"),
                         .calendarEventId = QStringLiteral("ev-1")};
    EXPECT_EQ(test::waitFor(calendarService->upsertTask(task)), QStringLiteral("ev-1"));
    test::waitFor(prefs->setBoolValue(QStringLiteral("sync_to_calendar"), true));
    test::waitFor(prefs->setString(QStringLiteral("sync_calendar_id"), QString()));
    EXPECT_EQ(test::waitFor(calendarService->upsertTask(task)), QStringLiteral("ev-1"));
    EXPECT_EQ(device->permissionChecks, 0);
    EXPECT_TRUE(device->written.isEmpty());
}

TEST_F(CalendarSyncTest, TheReturnedIdOnlyReplacesTheOldOneOnSuccessWithAnId) {
    enable();
    struct Case {
        bool permitted;
        CalendarResult<QString> answer;
        std::optional<QString> kept;
    };
    // The third case carries an id in a failed result, to show that it is ignored; the fourth has
    // a good answer that must not count without permission.
    const QList<Case> cases = {
        {true, {true, QStringLiteral("ev-new"), {}}, QStringLiteral("ev-new")},
        {true, {true, std::nullopt, {}}, QStringLiteral("ev-1")},
        {true, {false, QStringLiteral("ev-x"), {QStringLiteral("denied")}}, QStringLiteral("ev-1")},
        {false, {true, QStringLiteral("ev-new"), {}}, QStringLiteral("ev-1")},
    };
    for (const Case& c : cases) {
        device->permitted = c.permitted;
        device->answer = c.answer;
        const EventsModel event{.startDate = DateTime(2024, 3, 5),
                                .endDate = DateTime(2024, 3, 5),
                                .calendarEventId = QStringLiteral("ev-1")};
        EXPECT_EQ(test::waitFor(calendarService->upsertEvent(event)), c.kept);
    }
}

TEST_F(CalendarSyncTest, ACalendarThatDoesNotAnswerInFifteenSecondsKeepsTheId) {
    enable();
    device->hang = true;
    const TaskModel task{.tobedone = QStringLiteral("05/03/2024"),
                         .calendarEventId = QStringLiteral("ev-1")};
    // Started but not yet waited for: the task runs at once up to its first suspension, so the
    // timeout is already counting when time advances.
    auto upsert = calendarService->upsertTask(task);
    time.advance(15s);
    EXPECT_EQ(test::waitFor(std::move(upsert)), QStringLiteral("ev-1"));
    // Passes the fake's one-hour wait as well, so its suspended call finishes while the fixture
    // still exists.
    time.advance(2h);  // the late answer goes nowhere
}

// Deleting depends on the chosen calendar and not on the sync switch: switch on without a calendar
// deletes nothing, switch off with "cal" chosen deletes. Events exported earlier can thus still be
// removed after sync is turned off.
TEST_F(CalendarSyncTest, DeletesOnlyWithACalendarChosenAndPermission) {
    test::waitFor(prefs->setBoolValue(QStringLiteral("sync_to_calendar"), true));
    test::waitFor(calendarService->deleteCalendarEvent(QStringLiteral("ev-1")));
    EXPECT_TRUE(device->deleted.isEmpty());

    test::waitFor(prefs->setBoolValue(QStringLiteral("sync_to_calendar"), false));
    test::waitFor(prefs->setString(QStringLiteral("sync_calendar_id"), QStringLiteral("cal")));
    // An empty id and a missing one both name no event, so neither may reach the device.
    test::waitFor(calendarService->deleteCalendarEvent(QString()));
    test::waitFor(calendarService->deleteCalendarEvent(std::nullopt));
    EXPECT_TRUE(device->deleted.isEmpty());
    test::waitFor(calendarService->deleteCalendarEvent(QStringLiteral("ev-1")));
    EXPECT_EQ(device->deleted, QStringList{QStringLiteral("cal/ev-1")});
}

}  // namespace

/*
 * Sets a faked clock, calls RepeatReminders::rearm and compares the two traces an arming leaves:
 * the notification pending on the platform and the preference string that remembers it. The
 * remembered string decides whether a later call schedules again, so tests that call rearm twice
 * depend on what the first call left. The last test checks the parser of that string on its own.
 */
#include "notifications_fixture.h"

#include "services/preferences/preference_keys.h"
#include "services/repeat_reminders.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

using namespace brevola;
using namespace std::chrono_literals;

namespace {

class RepeatRemindersTest : public test::NotificationsTest {
protected:
    // Fixes what local times such as 09:00 mean, whatever zone the machine runs in.
    test::ScopedTimeZone zone{"Europe/Berlin"};

    TaskModel daily(QString pattern = QStringLiteral("R1;f=D;t=09:00")) {
        return TaskModel{.id = 4,
                         .firestoreID = QStringLiteral("task-4"),
                         .title = QStringLiteral("Stretch"),
                         .text = QStringLiteral("  ten minutes  "),
                         .date = DateTime(2024, 3, 1, 7),
                         .repeatPattern = pattern};
    }
    void at(int day, int hour, int minute = 0) {
        time.clock().set(DateTime(2024, 3, day, hour, minute));
    }
    // A missing key reads as an empty string, so a comparison with QString() means nothing is
    // remembered.
    QString armed() const {
        return prefs->getString(prefkeys::repeatArmed(QStringLiteral("task-4")))
            .value_or(QString());
    }
    // Looks at the newest entry alone; tests that care about replacement check the size of the
    // list too.
    std::optional<PendingNotification> pending() const {
        return platform->pending.isEmpty() ? std::nullopt : std::optional(platform->pending.last());
    }
    static qint64 secs(const DateTime& t) { return t.microsecondsSinceEpoch() / 1'000'000; }
};

TEST_F(RepeatRemindersTest, ArmsTodayAndDoesNothingWhileTheSameReminderWaits) {
    at(4, 8);
    test::waitFor(RepeatReminders::rearm(daily()));
    ASSERT_TRUE(pending());
    EXPECT_EQ(pending()->fireAtSecsSinceEpoch, secs(DateTime(2024, 3, 4, 9)));
    EXPECT_EQ(pending()->request.title, QStringLiteral("Stretch"));
    EXPECT_EQ(pending()->request.body, QStringLiteral("ten minutes"));
    EXPECT_EQ(pending()->request.payload,
              QStringLiteral(R"({"taskID":4,"listID":"","index":"0","firestoreID":"task-4"})"));
    // The first part is the day of the occurrence, the second the local time the reminder fires.
    // They differ in date when a lead is set.
    EXPECT_EQ(armed(), QStringLiteral("2024-03-04|2024-03-04T09:00:00.000"));

    at(4, 8, 30);
    test::waitFor(RepeatReminders::rearm(daily()));
    EXPECT_EQ(platform->scheduleCalls, 1);

    // Done today: tomorrow's reminder replaces it.
    test::waitFor(RepeatReminders::rearm(daily(), true));
    // A size of one shows that the reminder for 4 March was replaced and not joined by a second.
    ASSERT_EQ(platform->pending.size(), 1);
    EXPECT_EQ(pending()->fireAtSecsSinceEpoch, secs(DateTime(2024, 3, 5, 9)));
    EXPECT_EQ(armed(), QStringLiteral("2024-03-05|2024-03-05T09:00:00.000"));
}

TEST_F(RepeatRemindersTest, APassedLeadReminderIsCaughtUpTheNextMorning) {
    struct Case {
        QString pattern;
        QString armed;
    };
    // At 10:00 on 4 March with lead=1, the reminder for 5 March was due at 09:00 that same day and
    // has passed, so it fires on 5 March at 09:00 instead. Without a lead, 5 March at 09:00 is
    // simply the next regular reminder.
    const QList<Case> cases = {
        {QStringLiteral("R1;f=D;t=09:00;lead=1"),
         QStringLiteral("2024-03-05|2024-03-05T09:00:00.000")},
        {QStringLiteral("R1;f=D;t=09:00"), QStringLiteral("2024-03-05|2024-03-05T09:00:00.000")},
    };
    for (const Case& c : cases) {
        // Both cases expect the same string, so the memory of the first must go or it could
        // satisfy the second.
        test::waitFor(prefs->remove(prefkeys::repeatArmed(QStringLiteral("task-4"))));
        at(4, 10);
        test::waitFor(RepeatReminders::rearm(daily(c.pattern)));
        EXPECT_EQ(armed(), c.armed) << c.pattern.toStdString();
    }
}

TEST_F(RepeatRemindersTest, ALeadOfDaysEndsTheBodyWithTheOccurrencesDate) {
    at(4, 8);
    test::waitFor(RepeatReminders::rearm(daily(QStringLiteral("R1;f=D;t=09:00;lead=2"))));
    // Today's occurrence was due to be reminded two days ago: caught up today, with its date.
    ASSERT_TRUE(pending());
    // The date is day first and follows the trimmed text after one space.
    EXPECT_EQ(pending()->request.body, QStringLiteral("ten minutes 04/03/2024"));
    EXPECT_EQ(RepeatReminders::formatDay(DateTime::utc(2024, 3, 6)), QStringLiteral("06/03/2024"));
}

TEST_F(RepeatRemindersTest, ARuleThatLostItsReminderCancelsTheArmedOne) {
    at(4, 8);
    test::waitFor(RepeatReminders::rearm(daily()));
    // The rule still repeats daily but has no t= part, so there is no time to remind at.
    test::waitFor(RepeatReminders::rearm(daily(QStringLiteral("R1;f=D"))));
    EXPECT_TRUE(platform->pending.isEmpty());
    EXPECT_FALSE(prefs->containsKey(prefkeys::repeatArmed(QStringLiteral("task-4"))));
    // The arming has to vanish from three places: the platform, the remembered string and the
    // stored notification id.
    EXPECT_EQ(service->storedReminderId(QStringLiteral("task-4")), std::nullopt);
}

TEST_F(RepeatRemindersTest, AFailedArmingForgetsTheMemorySoTheNextOneStartsOver) {
    at(4, 8);
    test::waitFor(RepeatReminders::rearm(daily()));
    // The first arming left a memory, and this makes the replacement fail. A memory that survived
    // could make a later call believe its reminder still waits.
    platform->scheduleErrors = {QStringLiteral("boom")};
    test::waitFor(RepeatReminders::rearm(daily(), true));
    EXPECT_EQ(armed(), QString());
}

TEST_F(RepeatRemindersTest, RearmAllGoesOnPastATaskThatFails) {
    at(4, 8);
    TaskModel plain = daily(QString());
    // daily() fills the optional even from a null string, so the reset is what leaves the task
    // without a rule.
    plain.repeatPattern.reset();
    TaskModel second = daily();
    second.id = 5;
    second.firestoreID = QStringLiteral("task-5");
    // The predicate answers per task what the second argument of rearm says for one: task 5 is
    // done today, so its reminder moves to 5 March.
    test::waitFor(RepeatReminders::rearmAll({plain, daily(), second},
                                            [](const TaskModel& t) { return t.id == 5; }));
    ASSERT_EQ(platform->pending.size(), 2);
    EXPECT_EQ(platform->pending[1].fireAtSecsSinceEpoch, secs(DateTime(2024, 3, 5, 9)));
}

TEST(ArmedMemoryTest, OnlyTwoDateTimePartsRead) {
    struct Case {
        const char* text;
        bool reads;
    };
    const Case cases[] = {
        {"2025-03-04|2025-03-03T09:00:00.000", true},
        {"2025-03-04", false},
        {"2025-03-04|soon", false},
        {"a|2025-03-03T09:00:00.000", false},
        {"2025-03-04|2025-03-03T09:00:00.000|x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RepeatReminders::readArmed(QString::fromUtf8(c.text)).has_value(), c.reads)
            << c.text;
    }
    const auto armed =
        RepeatReminders::readArmed(QStringLiteral("2025-03-04|2025-03-03T09:00:00.000"));
    // The day is read as a UTC date, the fire time as local time.
    EXPECT_EQ(armed->day, DateTime::utc(2025, 3, 4));
    EXPECT_EQ(armed->fireAt, DateTime(2025, 3, 3, 9));
}

}  // namespace

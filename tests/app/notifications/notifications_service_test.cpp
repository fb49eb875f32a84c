/*
 * Checks the notification service: payload text, reminder ids, arming and cancelling, failures,
 * and the delivery of taps. It runs against a fake platform that records requests and can be told
 * to fail. Arming stores the reminder's id in the preferences under a name made from the record's
 * key, which is how a later arming or cancelling finds the earlier reminder. Times are counted
 * from the fake clock.
 */
#include "notifications_fixture.h"

#include "services/preferences/preference_keys.h"

#include <gtest/gtest.h>

using namespace brevola;
using namespace std::chrono_literals;

namespace {

using NotificationsServiceTest = test::NotificationsTest;

// 2024-01-01 12:00 UTC is the fake "now".
const DateTime kInAnHour = DateTime::utc(2024, 1, 1, 13).toLocal();

// Compared as text, so the order of keys and the kind of each value count: a real id is a number,
// a missing one an empty string, and the index a string. The quote in the key k"1 must come out
// escaped.
TEST(NotificationPayloadTest, KeysKeepTheirOrderAndKinds) {
    TaskModel task{.id = 5, .firestoreID = QStringLiteral("k\"1")};
    ListModel list;
    list.id = 7;
    EXPECT_EQ(encodePayload(taskPayload(task)),
              QStringLiteral(R"({"taskID":5,"listID":"","index":"0","firestoreID":"k\"1"})"));
    EXPECT_EQ(encodePayload(listPayload(list)), QStringLiteral(R"({"listID":7,"index":"2"})"));
    EXPECT_EQ(encodePayload(notePayload()),
              QStringLiteral(R"({"taskID":"","listID":"","index":"1"})"));
    EXPECT_EQ(encodePayload(eventPayload()),
              QStringLiteral(R"({"taskID":"","listID":"","index":"3"})"));
}

// Equal keys must give equal ids, or arming a record again could not replace its reminder. The
// empty, non-ASCII and very long keys check that the id does not turn negative for unusual input.
TEST(ReminderIdTest, StableNonNegativeAndSpreadOut) {
    EXPECT_EQ(NotificationsService::reminderIdFor(QStringLiteral("abc")),
              NotificationsService::reminderIdFor(QStringLiteral("abc")));
    EXPECT_NE(NotificationsService::reminderIdFor(QStringLiteral("abc")),
              NotificationsService::reminderIdFor(QStringLiteral("abd")));
    for (const QString& key : {QString(), QStringLiteral("ü"), QStringLiteral("x").repeated(500)}) {
        EXPECT_GE(NotificationsService::reminderIdFor(key), 0);
    }
}

TEST_F(NotificationsServiceTest, InitialisesOnceWithTheProgramsIdentity) {
    test::waitFor(service->init());
    // The second call must reuse the first result, so the platform is still set up only once.
    test::waitFor(service->init());
    EXPECT_EQ(platform->initializeCalls, 1);
    EXPECT_EQ(platform->settings.appName, QStringLiteral("Brevola"));
    EXPECT_EQ(platform->settings.appUserModelId, QStringLiteral("com.dorvekin.brevola"));
    EXPECT_FALSE(platform->settings.iconPath.has_value());
}

TEST_F(NotificationsServiceTest, ArmingTheSameKeyTwiceLeavesOneReminderUnderItsId) {
    const QString key = QStringLiteral("task-key");
    const int id = NotificationsService::reminderIdFor(key);
    EXPECT_EQ(
        test::waitFor(service->scheduleFor(kInAnHour, key, notePayload(), QStringLiteral("A"))),
        ReminderResult::scheduled);
    EXPECT_EQ(test::waitFor(service->scheduleFor(kInAnHour + 1h, key, notePayload(),
                                                 QStringLiteral("B"), QStringLiteral("body"))),
              ReminderResult::scheduled);
    ASSERT_EQ(platform->pending.size(), 1);
    EXPECT_EQ(platform->pending[0].request.id, id);
    EXPECT_EQ(platform->pending[0].request.title, QStringLiteral("B"));
    EXPECT_EQ(platform->pending[0].request.body, QStringLiteral("body"));
    // 1'704'110'400 is 12:00 UTC on 2024-01-01; the second arming is for 14:00, hence 7200 seconds
    // more.
    EXPECT_EQ(platform->pending[0].fireAtSecsSinceEpoch, 1'704'110'400 + 7200);
    EXPECT_EQ(service->storedReminderId(key), id);
    EXPECT_EQ(prefs->getInt(prefkeys::reminderId(key)), id);
    EXPECT_TRUE(test::waitFor(service->isPending(id)));
}

TEST_F(NotificationsServiceTest, APastTimeArmsNothingAndDropsTheEarlierReminder) {
    const QString key = QStringLiteral("k");
    test::waitFor(service->scheduleFor(kInAnHour, key, notePayload(), QStringLiteral("A")));
    // One second too late is enough. The earlier reminder is dropped even though no new one
    // replaces it, since the record's time has changed, and a past time is an expected result, so
    // nothing is reported.
    EXPECT_EQ(test::waitFor(service->scheduleFor(DateTime::now() - 1s, key, notePayload(),
                                                 QStringLiteral("A"))),
              ReminderResult::pastDate);
    EXPECT_TRUE(platform->pending.isEmpty());
    EXPECT_EQ(service->storedReminderId(key), std::nullopt);
    EXPECT_TRUE(reported.isEmpty());
}

// Each queued error fails one attempt. When exact alarms are not permitted, the service tries
// again with an inexact one: a single error therefore ends as scheduledInexact without a report,
// and a second error makes it failed. Other errors, such as "boom", get no second attempt.
TEST_F(NotificationsServiceTest, PlatformErrorsBecomeResultsAndAreReported) {
    struct Case {
        std::deque<QString> errors;
        ReminderResult result;
        QStringList reported;
    };
    const QList<Case> cases = {
        {{QStringLiteral("exact_alarms_not_permitted")}, ReminderResult::scheduledInexact, {}},
        {{QStringLiteral("exact_alarms_not_permitted"), QStringLiteral("other")},
         ReminderResult::failed,
         {QStringLiteral("schedule reminder (inexact fallback)")}},
        {{QStringLiteral("boom")}, ReminderResult::failed, {QStringLiteral("schedule reminder")}},
    };
    for (const Case& c : cases) {
        reported.clear();
        platform->scheduleErrors = c.errors;
        const QString key = QStringLiteral("key");
        const auto result =
            test::waitFor(service->scheduleFor(kInAnHour, key, notePayload(), QStringLiteral("t")));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(reported, c.reported);
        // The cases share one key, so the second also shows that a failed arming clears the id the
        // first one stored.
        EXPECT_EQ(service->storedReminderId(key).has_value(), c.result != ReminderResult::failed);
    }
}

TEST_F(NotificationsServiceTest, AFailedInitialisationIsNotRetriedAndArmingsFail) {
    platform->failInitialize = true;
    EXPECT_THROW(test::waitFor(service->init()), NotificationError);
    // The platform would succeed from here on, so the failure below can only come from the
    // remembered first attempt.
    platform->failInitialize = false;
    EXPECT_EQ(test::waitFor(service->scheduleFor(kInAnHour, QStringLiteral("k"), notePayload(),
                                                 QStringLiteral("t"))),
              ReminderResult::failed);
    EXPECT_EQ(platform->initializeCalls, 1);
    // Asking and cancelling stay quiet after a failed start; only init itself throws.
    EXPECT_FALSE(test::waitFor(service->isPending(1)));
    test::waitFor(service->cancelFor(QStringLiteral("k")));  // no error either
}

TEST_F(NotificationsServiceTest, WithoutAPluginArmingFails) {
    // The service asks for the platform through a callback that reads this member, so it now gets
    // null. That ends as an ordinary reported failure instead of a crash.
    platform.reset();
    EXPECT_EQ(test::waitFor(service->scheduleFor(kInAnHour, QStringLiteral("k"), notePayload(),
                                                 QStringLiteral("t"))),
              ReminderResult::failed);
    EXPECT_EQ(reported, QStringList{QStringLiteral("schedule reminder")});
}

// Older stores kept the id directly under the record's key. Such an id is still found, and
// cancelling removes both the reminder and the entry.
TEST_F(NotificationsServiceTest, IdsUnderTheBareKeyOfOlderStoresAreReadAndDropped) {
    test::waitFor(service->init());
    const QString key = QStringLiteral("old-record");
    test::waitFor(prefs->setInt(key, 77));
    test::waitFor(prefs->setString(QStringLiteral("locale"), QStringLiteral("de")));
    EXPECT_EQ(service->storedReminderId(key), 77);
    // A record whose key is one of the program's own keys never touches that preference.
    EXPECT_EQ(service->storedReminderId(QStringLiteral("session_count")), std::nullopt);
    // The 3 looks just like an old reminder id, so cancelling must recognise the key as the
    // program's own and leave it alone.
    test::waitFor(prefs->setInt(QStringLiteral("session_count"), 3));
    test::waitFor(service->cancelFor(QStringLiteral("session_count")));
    EXPECT_EQ(prefs->getInt(QStringLiteral("session_count")), 3);

    test::waitFor(service->cancelFor(key));
    // The exact list also proves that the cancel for session_count never reached the platform.
    EXPECT_EQ(platform->cancelled, QList<int>{77});
    EXPECT_FALSE(prefs->containsKey(key));
    EXPECT_EQ(prefs->getString(QStringLiteral("locale")), QStringLiteral("de"));
}

TEST_F(NotificationsServiceTest, TapsWhileRunningReachTheInstalledHandler) {
    QList<NotificationResponse> seen;
    // Installed before init, so the handler is in place before the platform can send its first
    // tap.
    service->setTapHandler([&](const NotificationResponse& r) { seen.append(r); });
    test::waitFor(service->init());
    platform->tap({3, std::nullopt, QStringLiteral("{}")});
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].id, 3);
}

}  // namespace

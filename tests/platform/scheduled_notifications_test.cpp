/*
 * Checks the arming, showing, cancelling and storing of reminders with a fake clock and a
 * presenter that records what it is asked to show. Each test arms requests relative to kNow, moves
 * the fake time, then reads the presenter's lists, the pending requests and the collected taps.
 * Moving the clock only makes work due; the event loop still has to run, through settle() or a
 * wait, before results can be read. Instances started in the same test share one store file and
 * one presenter, so a second start() acts as a restart of the program.
 */
#include "platform/services/scheduled_notifications.h"

#include "support/fake_scheduler_fixture.h"
#include "support/wait_for.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brevola;
using namespace std::chrono_literals;

namespace {

// Shows on a list instead of a screen; fails while `down` is set.
class RecordingPresenter : public NotificationPresenter {
public:
    // A refused show throws before anything is recorded, so it uses up no handle. Successful shows
    // are numbered 100, 101 and so on, and tests rely on the first one being 100.
    QCoro::Task<quint32> present(QString title, std::optional<QString> body) override {
        if (down) {
            throw NotificationError(QStringLiteral("no_server"), QStringLiteral("down"));
        }
        presented.append({title, body});
        co_return nextHandle++;
    }
    QCoro::Task<void> close(quint32 handle) override {
        closedHandles.append(handle);
        co_return;
    }
    struct Shown {
        QString title;
        std::optional<QString> body;
    };
    QList<Shown> presented;
    QList<quint32> closedHandles;
    quint32 nextHandle = 100;
    bool down = false;
};

// Now: 2024-01-01 12:00:00 UTC.
constexpr qint64 kNow = 1'704'110'400;

// The presenter belongs to the fixture and not to the instance under test, so its lists keep
// growing across restarts within a test. The temporary folder is new for each test, so no reminder
// carries over to the next.
class ScheduledNotificationsTest : public test::FakeSchedulerTest {
protected:
    QTemporaryDir dir;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    QList<NotificationResponse> taps;

    QString storePath() const { return dir.filePath(QStringLiteral("notifications.json")); }

    // Initialization is awaited before the instance is handed out, because arming is refused
    // without it. The settling afterwards lets overdue reminders from the store show up at once.
    std::unique_ptr<ScheduledNotifications> start() {
        auto n = std::make_unique<ScheduledNotifications>(
            ScheduledNotifications::Options{.storePath = storePath(), .presenter = presenter});
        test::waitFor(n->initialize({}, [this](const NotificationResponse& r) { taps.append(r); }));
        settle();
        return n;
    }
    // Lets the store's writes and the shows started on the loop finish.
    static void settle() { test::spinFor(30ms); }

    static NotificationRequest request(int id, QString title = QStringLiteral("Pay rent")) {
        return {id, title, QStringLiteral("before noon"), QStringLiteral("{\"index\":\"0\"}")};
    }
    static QList<int> ids(const QList<PendingNotification>& pending) {
        QList<int> out;
        for (const auto& p : pending) out.append(p.request.id);
        return out;
    }
};

TEST_F(ScheduledNotificationsTest, ArmedReminderFiresOnceAtItsInstantAndIsNoLongerPending) {
    auto n = start();
    test::waitFor(n->zonedSchedule(request(7), kNow + 90));
    EXPECT_EQ(ids(test::waitFor(n->pendingNotificationRequests())), QList<int>{7});

    // The two steps, 89 s and 1 s, close in on the instant from both sides: nothing at kNow + 89,
    // shown at kNow + 90. To prove that nothing happens there is no condition to wait for, so
    // settle() gives a wrong show time to appear.
    time.advance(89s);
    settle();
    EXPECT_TRUE(presenter->presented.isEmpty());

    time.advance(1s);
    ASSERT_TRUE(test::waitUntil([&] { return presenter->presented.size() == 1; }, 2000));
    EXPECT_EQ(presenter->presented[0].title, QStringLiteral("Pay rent"));
    EXPECT_EQ(presenter->presented[0].body, QStringLiteral("before noon"));
    EXPECT_TRUE(test::waitFor(n->pendingNotificationRequests()).isEmpty());

    // Runs far past the instant to show that the reminder is not repeated.
    time.advance(10min);
    settle();
    EXPECT_EQ(presenter->presented.size(), 1);
}

TEST_F(ScheduledNotificationsTest, PendingSurvivesARestartAndWhatFellDueMeanwhileShowsOnce) {
    {
        auto n = start();
        test::waitFor(n->zonedSchedule(request(1, QStringLiteral("soon")), kNow + 60));
        test::waitFor(n->zonedSchedule(request(2, QStringLiteral("later")), kNow + 7200));
    }
    // The program was closed for an hour.
    time.clock().advance(std::chrono::hours(1));
    {
        auto n = start();
        ASSERT_TRUE(test::waitUntil([&] { return presenter->presented.size() == 1; }, 2000));
        EXPECT_EQ(presenter->presented[0].title, QStringLiteral("soon"));
        EXPECT_EQ(ids(test::waitFor(n->pendingNotificationRequests())), QList<int>{2});
    }
    {
        auto n = start();  // the overdue one is not shown a second time
        settle();
        EXPECT_EQ(presenter->presented.size(), 1);
        EXPECT_EQ(ids(test::waitFor(n->pendingNotificationRequests())), QList<int>{2});
    }
}

TEST_F(ScheduledNotificationsTest, CancelForgetsAnArmedOneAndClosesAShownOne) {
    auto n = start();
    test::waitFor(n->zonedSchedule(request(1), kNow + 10));
    test::waitFor(n->zonedSchedule(request(2), kNow + 20));
    test::waitFor(n->cancel(2));
    // Passes both instants, kNow + 10 and kNow + 20, so only the cancellation can keep id 2 from
    // showing.
    time.advance(30s);
    ASSERT_TRUE(test::waitUntil([&] { return presenter->presented.size() == 1; }, 2000));
    settle();
    EXPECT_EQ(presenter->presented.size(), 1);

    test::waitFor(n->cancel(1));  // shown: taken off the screen
    settle();
    // The presenter is given its own handle, 100 for the first show, and not the request's id 1.
    EXPECT_EQ(presenter->closedHandles, QList<quint32>{100});
    test::waitFor(n->cancel(12345));  // unknown ids are no error
}

TEST_F(ScheduledNotificationsTest, ArmingAnIdAgainReplacesTheEarlierOne) {
    auto n = start();
    test::waitFor(n->zonedSchedule(request(3, QStringLiteral("old")), kNow + 10));
    test::waitFor(n->zonedSchedule(request(3, QStringLiteral("new")), kNow + 20));
    // Goes beyond both instants, so an earlier entry left armed would appear as a second show.
    // That is why the exact count is checked only after settling.
    time.advance(30s);
    ASSERT_TRUE(test::waitUntil([&] { return !presenter->presented.isEmpty(); }, 2000));
    settle();
    ASSERT_EQ(presenter->presented.size(), 1);
    EXPECT_EQ(presenter->presented[0].title, QStringLiteral("new"));
}

TEST_F(ScheduledNotificationsTest, ClickOnAShownReminderReachesTheTapHandlerOnce) {
    auto n = start();
    test::waitFor(n->zonedSchedule(request(9), kNow + 1));
    time.advance(1s);
    ASSERT_TRUE(test::waitUntil([&] { return presenter->presented.size() == 1; }, 2000));

    // The handle 555 was never given out, and the second signal for 100 comes after that reminder
    // was already answered; neither may add a tap. The loop does not run before the check, so the
    // handler has to be called within the emit itself. The action "default" arrives as no action
    // id.
    Q_EMIT presenter->activated(555, QStringLiteral("default"));  // not ours
    Q_EMIT presenter->activated(100, QStringLiteral("default"));
    Q_EMIT presenter->activated(100, QStringLiteral("default"));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0].id, 9);
    EXPECT_EQ(taps[0].actionId, std::nullopt);
    EXPECT_EQ(taps[0].payload, QStringLiteral("{\"index\":\"0\"}"));
}

TEST_F(ScheduledNotificationsTest, AServerThatIsAwayKeepsTheReminderUntilItAnswers) {
    auto n = start();
    presenter->down = true;
    test::waitFor(n->zonedSchedule(request(4), kNow + 5));
    time.advance(5s);
    // The show has been tried and refused by now, yet id 4 must still be listed: a reminder leaves
    // the pending list only once it was shown.
    settle();
    EXPECT_EQ(ids(test::waitFor(n->pendingNotificationRequests())), QList<int>{4});

    presenter->down = false;
    time.advance(60s);  // the next wake tries again
    ASSERT_TRUE(test::waitUntil([&] { return presenter->presented.size() == 1; }, 2000));
    EXPECT_TRUE(test::waitFor(n->pendingNotificationRequests()).isEmpty());
}

TEST_F(ScheduledNotificationsTest, RefusesWhatCannotBeArmed) {
    // This instance is never initialized, so even a future instant is refused.
    ScheduledNotifications early({.storePath = storePath(), .presenter = presenter});
    EXPECT_THROW(test::waitFor(early.zonedSchedule(request(1), kNow + 5)), NotificationError);

    auto n = start();
    // Caught by hand instead of with EXPECT_THROW, because the error's code is checked as well.
    try {
        test::waitFor(n->zonedSchedule(request(1), kNow - 1));
        ADD_FAILURE() << "a past instant was armed";
    } catch (const NotificationError& e) {
        EXPECT_EQ(e.code, QStringLiteral("past_instant"));
    }
    test::waitFor(n->zonedSchedule(request(2), kNow));  // this second still counts
}

TEST_F(ScheduledNotificationsTest, UnreadableStoreIsMovedAsideAndStartsEmpty) {
    {
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not json at all");
    }
    auto n = start();
    EXPECT_TRUE(test::waitFor(n->pendingNotificationRequests()).isEmpty());
    EXPECT_TRUE(QFile::exists(storePath() + QStringLiteral(".corrupt")));

    // A malformed entry beside good ones is skipped, the others kept.
    {
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first entry's id is text instead of a number. The good entry fires 89600 s after
        // kNow; an instant already past would be shown at start and would not stay pending.
        f.write(R"({"version":1,"pending":[{"id":"x"},{"id":5,"title":"t","body":null,)"
                R"("payload":"{}","fireAt":1704200000}]})");
    }
    auto again = start();
    EXPECT_EQ(ids(test::waitFor(again->pendingNotificationRequests())), QList<int>{5});
}

}  // namespace

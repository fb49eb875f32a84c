/*
 * Runs ReviewService against real preferences, a faked clock and a fake platform review that
 * counts its calls. A save or completion may start a decision, which waits 1.5 seconds, looks at
 * what blocks a prompt and then either logs a reason or asks the platform. Tests therefore trigger
 * an event, call decide() to let the pause pass and read the counters, the log and the preferences
 * afterwards. Engagement and cooldown are settled before the pause, the blocking reasons after it.
 */
#include "notifications_fixture.h"

#include "platform/services/in_app_review.h"
#include "services/preferences/preference_keys.h"
#include "services/review_service.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

using namespace brevola;
using namespace std::chrono_literals;

namespace {

// The two counters separate how far a decision got: asked rises when availability is queried,
// requested when the review itself is called for. With available left false, a decision stops
// after the first.
class FakeInAppReview : public InAppReview {
public:
    QCoro::Task<bool> isAvailable() override {
        ++asked;
        co_return available;
    }
    QCoro::Task<void> requestReview() override {
        ++requested;
        co_return;
    }
    bool available = false;
    int asked = 0;
    int requested = 0;
};

class ReviewServiceTest : public test::NotificationsTest {
protected:
    void SetUp() override {
        NotificationsTest::SetUp();
        ReviewService::Options options;
        // The functions capture the fixture and read its members when called, so a test can change
        // resumed or tasks after the service is built.
        options.prefs = [this] {
            return prefs;
        };
        options.review = [this] {
            return platformReview;
        };
        options.isResumed = [this] {
            return resumed;
        };
        options.currentTasks = [this] {
            return tasks;
        };
        options.logReviewEvent = [this](QVariantMap params) {
            logged.append(params);
        };
        review = std::make_shared<ReviewService>(options);
    }
    // Three active days, first opened long ago: a prompt may come.
    void engage() {
        // Ten days and three active days both meet the limits that the gate test below pins down,
        // so tests using this are not held back by engagement.
        test::waitFor(prefs->setInt(prefkeys::firstOpenAt, nowMs() - 10LL * 86'400'000));
        test::waitFor(prefs->setInt(prefkeys::reviewActiveDays, 3));
    }
    qint64 nowMs() const { return DateTime::now().microsecondsSinceEpoch() / 1000; }
    // Lets a started prompt decision wait its pause and finish.
    void decide() {
        // The clock moves even if no decision was started; the wait then returns at once. The 2000
        // ms are the limit for the remaining asynchronous work after the pause.
        time.advance(1500ms);
        ASSERT_TRUE(test::waitUntil([&] { return !review->isBusy(); }, 2000));
    }
    int saves(int count) {
        test::waitFor(review->onSaved(count));
        // Has to be read before decide(), which returns once the service is no longer busy.
        const bool started = review->isBusy();
        decide();
        return started ? 1 : 0;
    }

    std::shared_ptr<FakeInAppReview> platformReview = std::make_shared<FakeInAppReview>();
    std::shared_ptr<ReviewService> review;
    bool resumed = true;
    // Stays empty unless a test sets it, which stands for a task list that is not known.
    std::optional<QList<TaskModel>> tasks;
    QList<QVariantMap> logged;
};

TEST_F(ReviewServiceTest, SaveMilestonesAreTheEighthAndEveryTwentyFifthAfter) {
    engage();
    QList<int> promptedAt;
    for (int i = 1; i <= 60; ++i) {
        if (saves(1))
            promptedAt.append(i);
    }
    // The first milestone is 8, then 8 + 25 = 33 and 33 + 25 = 58; the next, 83, lies beyond the
    // 60 saves.
    EXPECT_EQ(promptedAt, (QList<int>{8, 33, 58}));
    // Three queries are possible because an unavailable review stores no prompt time, so the
    // cooldown never begins.
    EXPECT_EQ(platformReview->asked, 3);
    EXPECT_EQ(platformReview->requested, 0);  // nothing available: nothing stored
    EXPECT_FALSE(prefs->containsKey(prefkeys::reviewLastPromptAt));

    test::waitFor(prefs->setReviewCounter(6));
    // The counter goes from 6 to 9 in one call and skips the value 8 itself, so crossing a
    // milestone is enough.
    EXPECT_EQ(saves(3), 1);  // passes 8 once
}

TEST_F(ReviewServiceTest, RatedAppsCountNoSavesButStillCountCompletions) {
    engage();
    test::waitFor(prefs->setBool(prefkeys::appRate));
    for (int i = 0; i < 10; ++i) saves(1);
    // Saves leave the counter untouched once the app is rated, so no milestone can be reached,
    // while the completion below is still counted.
    EXPECT_EQ(prefs->reviewCounter(), 0);
    test::waitFor(review->onListItemCompleted(true));
    EXPECT_EQ(prefs->getInt(prefkeys::reviewCompletions), 1);
    EXPECT_EQ(platformReview->asked, 0);
}

TEST_F(ReviewServiceTest, EngagementAndCooldownGateThePrompt) {
    struct Case {
        qint64 firstOpenAgoMs;
        qint64 activeDays;
        std::optional<qint64> lastPromptAgoDays;
        bool prompts;
    };
    const qint64 day = 86'400'000;
    // The limits are inclusive: exactly 2 days since the first opening passes and one millisecond
    // less does not. Three active days are needed, and 60 days since the last prompt are enough
    // where 59 are not.
    const QList<Case> cases = {
        {2 * day, 3, std::nullopt, true},  {2 * day - 1, 3, std::nullopt, false},
        {2 * day, 2, std::nullopt, false}, {10 * day, 3, 59, false},
        {10 * day, 3, 60, true},
    };
    for (const Case& c : cases) {
        test::waitFor(prefs->setInt(prefkeys::firstOpenAt, nowMs() - c.firstOpenAgoMs));
        test::waitFor(prefs->setInt(prefkeys::reviewActiveDays, c.activeDays));
        if (c.lastPromptAgoDays) {
            test::waitFor(
                prefs->setInt(prefkeys::reviewLastPromptAt, nowMs() - *c.lastPromptAgoDays * day));
        } else {
            test::waitFor(prefs->remove(prefkeys::reviewLastPromptAt));
        }
        // From 7, a single save reaches the milestone of 8, so the outcome depends on the gates
        // alone.
        test::waitFor(prefs->setReviewCounter(7));
        EXPECT_EQ(saves(1), c.prompts ? 1 : 0)
            << c.activeDays << " " << c.lastPromptAgoDays.value_or(-1);
    }
}

TEST_F(ReviewServiceTest, BlockedMomentsAreLoggedWithTheirReasonAndDropped) {
    engage();
    struct Case {
        bool resumed;
        bool popup;
        std::optional<qint64> failureAgoMs;
        QString reason;
    };
    const qint64 threeDays = 259'200'000;
    // The first two rows set two blockers at once to show their rank: being in the background is
    // reported before an open popup, and an open popup before a recent failure.
    const QList<Case> cases = {
        {false, true, std::nullopt, QStringLiteral("backgrounded")},
        {true, true, 0, QStringLiteral("popup_open")},
        // Measured when the pause of 1.5 s has passed.
        {true, false, threeDays - 1501, QStringLiteral("recent_failure")},
        {true, false, threeDays - 1500, QString()},
    };
    for (const Case& c : cases) {
        logged.clear();
        platformReview->asked = 0;
        resumed = c.resumed;
        // Asking again with key 1 yields the same observer, so the popup of one row is replaced by
        // the page of the next.
        review->routeObserverFor(1)->didChangeTop(c.popup ? ReviewRouteObserver::RouteKind::popup
                                                          : ReviewRouteObserver::RouteKind::page);
        if (c.failureAgoMs) {
            test::waitFor(prefs->setInt(prefkeys::reviewLastFailureAt, nowMs() - *c.failureAgoMs));
        }
        test::waitFor(prefs->setReviewCounter(7));
        saves(1);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(platformReview->asked, 1);
        } else {
            ASSERT_EQ(logged.size(), 1) << c.reason.toStdString();
            EXPECT_EQ(logged[0].value(QStringLiteral("reason")).toString(), c.reason);
            EXPECT_EQ(logged[0].value(QStringLiteral("moment")).toString(),
                      QStringLiteral("saved"));
            EXPECT_EQ(platformReview->asked, 0);
        }
    }
}

TEST_F(ReviewServiceTest, TheThirdCompletionSoonAfterAReminderAsksAndIsStored) {
    engage();
    platformReview->available = true;
    const TaskModel task{.title = QStringLiteral("t")};
    test::waitFor(review->noteReminderOpened());
    for (int i = 0; i < 2; ++i) {
        test::waitFor(review->onTaskCompleted(task));
        decide();
    }
    EXPECT_EQ(platformReview->asked, 0);  // two completions never give a moment
    // Opening a reminder again restarts the time measured from it.
    test::waitFor(review->noteReminderOpened());
    // Decided exactly 30 minutes after the reminder was opened: still counts.
    time.advance(1800s - 1500ms);
    // The completion comes 1798.5 s after the opening and decide() adds 1.5 s, which makes the
    // full 1800 s.
    test::waitFor(review->onTaskCompleted(task));
    decide();
    EXPECT_EQ(platformReview->requested, 1);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].value(QStringLiteral("moment")).toString(), QStringLiteral("reminder"));
    EXPECT_EQ(logged[0].value(QStringLiteral("platform")).toString(), QStringLiteral("windows"));
    // The prompt time is stored here because the review was available and requested.
    EXPECT_TRUE(prefs->containsKey(prefkeys::reviewLastPromptAt));
}

TEST_F(ReviewServiceTest, OneTaskDueTodayNeverClosesTheDay) {
    engage();
    platformReview->available = true;
    // The next completion is the third, so the count of completions is not what holds the prompt
    // back.
    test::waitFor(prefs->setInt(prefkeys::reviewCompletions, 2));
    // Must be the day the faked clock starts on, or the tasks would not count as due today.
    const QString today = QStringLiteral("01/01/2024");
    tasks = QList<TaskModel>{TaskModel{.isdone = QStringLiteral("true"), .tobedone = today}};
    test::waitFor(review->onTaskCompleted(tasks->first()));
    decide();
    EXPECT_EQ(platformReview->asked, 0);

    // With two tasks due today and both done, the same call now finds a closed day.
    tasks->append(TaskModel{.isdone = QStringLiteral("true"), .tobedone = today});
    test::waitFor(review->onTaskCompleted(tasks->first()));
    decide();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].value(QStringLiteral("moment")).toString(), QStringLiteral("allDoneToday"));
}

TEST_F(ReviewServiceTest, ActiveDaysStartFromTheSessionsOfAnOlderInstallation) {
    test::waitFor(prefs->setInt(prefkeys::sessionCount, 5));
    test::waitFor(review->recordActiveDay());
    // Five earlier sessions make the first recorded day end at 4; the later calls add to that
    // number and do not start from the sessions again.
    EXPECT_EQ(prefs->getInt(prefkeys::reviewActiveDays), 4);
    test::waitFor(review->recordActiveDay());  // the same day adds nothing
    EXPECT_EQ(prefs->getInt(prefkeys::reviewActiveDays), 4);
    time.advance(24h);
    test::waitFor(review->recordActiveDay());
    EXPECT_EQ(prefs->getInt(prefkeys::reviewActiveDays), 5);
}

TEST_F(ReviewServiceTest, TheRouteObserverIsRenewedWithTheBuildKey) {
    const auto first = review->routeObserverFor(1);
    EXPECT_EQ(review->routeObserverFor(1), first);
    EXPECT_NE(review->routeObserverFor(2), first);
}

}  // namespace

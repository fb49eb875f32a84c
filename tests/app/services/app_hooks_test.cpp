/*
 * Checks process-wide hooks: analytics events with the preferences they depend on, the grouped
 * refresh of the home widget, and the schedule request held by WidgetNavigation. The analytics and
 * navigation state outlives a test, so these tests put it back at the end. Time comes from a fake
 * scheduler that is advanced by hand, which makes the minute counts and refresh delays exact
 * without real waiting.
 */
#include "services/analytics/analytics_service.h"
#include "services/home_widget/update_app_widget.h"
#include "services/shared_preferences_service.h"

#include "support/app_folders_fixture.h"
#include "support/fake_scheduler_fixture.h"
#include "support/wait_for.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace brevola {
namespace {

// Gives AnalyticsService initialised preferences and copies its events into a list the tests can
// inspect.
class AnalyticsTest : public test::AppFoldersTest {
protected:
    AnalyticsTest() {
        SharedPreferencesService::Seams seams;
        seams.folder = [this] {
            return folders.applicationSupport();
        };
        prefs = std::make_shared<SharedPreferencesService>(seams);
        test::waitFor(prefs->init());
        AnalyticsService::setPreferences(prefs);
        AnalyticsService::setObserver(
            [this](const AnalyticsService::Event& e) { events.append(e); });
    }
    ~AnalyticsTest() override {
        // The observer captures this, so it has to be removed before the fixture is destroyed, or
        // a later event would append to a dead list.
        AnalyticsService::setPreferences(nullptr);
        AnalyticsService::setObserver({});
    }

    // Members are initialised before the constructor body runs, so the fake clock is in place when
    // the preferences are created there.
    test::ScopedFakeScheduler time{DateTime::utc(2024, 5, 1, 9)};
    std::shared_ptr<SharedPreferencesService> prefs;
    QList<AnalyticsService::Event> events;
};

TEST_F(AnalyticsTest, FirstItemIsLoggedOnceAfterTheOnboardingStarted) {
    test::waitFor(AnalyticsService::logFirstItemCreated(QStringLiteral("task")));
    EXPECT_FALSE(prefs->firstItemLogged()) << "without onboarding_started_at nothing is stored";
    EXPECT_TRUE(events.isEmpty());

    test::waitFor(AnalyticsService::logOnboardingStart());
    const auto started = prefs->onboardingStartedAt();
    ASSERT_TRUE(started);
    // The extra 59 seconds check that whole minutes are counted: 90 min 59 s has to be logged as
    // 90, not rounded to 91.
    time.advance(std::chrono::minutes(90) + std::chrono::seconds(59));
    // Had this second call overwritten the start time, the first item below would be logged with 0
    // minutes.
    test::waitFor(AnalyticsService::logOnboardingStart());
    EXPECT_EQ(prefs->onboardingStartedAt(), started) << "written once";

    // Drops what the onboarding calls logged, so that events[0] below is the item's event.
    events.clear();
    test::waitFor(AnalyticsService::logFirstItemCreated(QStringLiteral("list")));
    // The flag stored for "list" makes this second item a no-op.
    test::waitFor(AnalyticsService::logFirstItemCreated(QStringLiteral("note")));
    EXPECT_TRUE(prefs->firstItemLogged());
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].parameters.value(QStringLiteral("item_type")), QStringLiteral("list"));
    EXPECT_EQ(events[0].parameters.value(QStringLiteral("minutes_since_install")).toLongLong(), 90);
}

TEST_F(AnalyticsTest, OnboardingStepNamesAndParameters) {
    const QStringList names = {QStringLiteral("language"),      QStringLiteral("overview"),
                               QStringLiteral("notifications"), QStringLiteral("sign_in"),
                               QStringLiteral("step_4"),        QStringLiteral("step_7"),
                               QStringLiteral("step_-1")};
    // Indexes 0 to 3 have names; others, negative ones included, fall back to "step_" and the
    // number.
    const QList<int> indexes = {0, 1, 2, 3, 4, 7, -1};
    for (int i = 0; i < indexes.size(); ++i)
        EXPECT_EQ(AnalyticsService::onboardingStepName(indexes[i]), names[i]);

    test::waitFor(AnalyticsService::logOnboardingFinish(QStringLiteral("skip"), 2));
    // Finishing logs two events: the first tells how and at which step, with index 2 turned into
    // "notifications", and the second carries no parameters.
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].parameters,
              (QVariantMap{{QStringLiteral("via"), QStringLiteral("skip")},
                           {QStringLiteral("last_step"), QStringLiteral("notifications")}}));
    EXPECT_TRUE(events[1].parameters.isEmpty());
    EXPECT_EQ(identifierOf(SettingsEvents::accessibility_open),
              QStringLiteral("accessibility_open"));
    EXPECT_EQ(identifierOf(ShareEvents::import_from_image), QStringLiteral("import_from_image"));
}

TEST(AnalyticsWithoutPreferences, NeverFailsItsCaller) {
    auto closed = std::make_shared<SharedPreferencesService>();  // never initialised
    AnalyticsService::setPreferences(closed);
    // Waiting for the result brings an exception thrown inside the call out here, where it would
    // be noticed.
    EXPECT_NO_THROW(test::waitFor(AnalyticsService::logOnboardingStart()));
    EXPECT_NO_THROW(test::waitFor(AnalyticsService::logFirstItemCreated(QStringLiteral("task"))));
    AnalyticsService::setPreferences(nullptr);
}

class HomeViewTest : public test::FakeSchedulerTest {};

TEST_F(HomeViewTest, ABurstOfUpdatesGivesOneRefresh) {
    // The counter belongs to the process and may not start at zero, so the checks are relative to
    // it.
    const int before = UpdateAppWidget::refreshCount();
    for (int i = 0; i < 10; ++i) {
        UpdateAppWidget::updateWidget();
        time.advance(std::chrono::milliseconds(25));
    }
    // The ten calls are 25 ms apart, so the clock now stands at 250 ms with a single refresh
    // waiting. The 50 ms below bring it to 300 ms, by which time that refresh has run.
    EXPECT_EQ(time.scheduler().pending(), 1);
    EXPECT_TRUE(UpdateAppWidget::isRefreshPending());
    time.advance(std::chrono::milliseconds(50));
    EXPECT_EQ(UpdateAppWidget::refreshCount(), before + 1);
    EXPECT_FALSE(UpdateAppWidget::isRefreshPending());
    UpdateAppWidget::updateWidget();  // a later write starts a new one
    time.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(UpdateAppWidget::refreshCount(), before + 2);
    EXPECT_TRUE(test::waitFor(IosWidgetSync::applyHeatmapToggles()).isEmpty());
}

TEST(WidgetNavigationTest, NothingIsRequestedAndChangesAreAnnouncedOnce) {
    auto& nav = WidgetNavigation::instance();
    // This holds only while no earlier test in the process has left a request behind.
    EXPECT_EQ(nav.schedule(), std::nullopt);
    EXPECT_EQ(nav.consumedByHome, -1);
    QSignalSpy spy(&nav, &WidgetNavigation::scheduleChanged);
    const ScheduleRequest request{QDate(2024, 3, 5), 1};
    nav.setSchedule(request);
    // An equal request is not a change, so no second signal is sent.
    nav.setSchedule(request);
    EXPECT_EQ(spy.count(), 1);
    // Clears the shared instance for tests that run later.
    nav.setSchedule(std::nullopt);
}

}  // namespace
}  // namespace brevola

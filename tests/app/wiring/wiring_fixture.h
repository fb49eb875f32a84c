/*
 * SetUp prepares preferences, recorders and the platform bundle but starts nothing, so a test can
 * first seed rows or change preferences and then call start(). That call installs the services,
 * readies notifications, then composes and shows the root. Event work and timers due on the fake
 * clock run through settle(), advance() and eventually(), which a test calls between acting and
 * checking. TearDown drains the started program, deletes its root and puts back the shared service
 * instances that SetUp saved.
 */
#pragma once
// The program as appMain assembles it (installAppServices, composeApp) over a real database,
// real preferences and the real services, with fakes only at the platform edge: local
// notifications, a device calendar and a review request that record what they were asked.
// Time is fake; the root shows in an offscreen window.

#include "app_scope.h"
#include "generated/current_texts.h"
#include "platform/fakes/fake_local_notifications.h"
#include "platform/fakes/fake_permission_service.h"
#include "platform/services/device_calendar.h"
#include "platform/services/in_app_review.h"
#include "services/analytics/analytics_service.h"
#include "services/calendar_sync_service.h"
#include "services/notifications_service.h"
#include "services/review_service.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_service.h"
#include "shell/app_composition.h"
#include "shell/my_app.h"
#include "tests/app/database/database_fixture.h"
#include "tests/support/fake_scheduler_fixture.h"
#include "tests/support/wait_until.h"
#include "themes/icon_font.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"

#include <QApplication>

namespace brevola::test {

// Grants permission and reports success for each call, without suspending, so a test sees what the
// program sent and not how a device behaved.
class RecordingCalendar : public DeviceCalendar {
public:
    QCoro::Task<CalendarResult<bool>> hasPermissions() override {
        co_return CalendarResult<bool>{true, true, {}};
    }
    QCoro::Task<CalendarResult<QString>> createOrUpdateEvent(CalendarEvent event) override {
        // Appended before the id is built, so the first event gets "ev-1" and the second "ev-2".
        // An update is appended too and gets a new number.
        written.append(event);
        co_return CalendarResult<QString>{true, QStringLiteral("ev-%1").arg(written.size()), {}};
    }
    QCoro::Task<CalendarResult<bool>> deleteEvent(QString calendarId, QString eventId) override {
        // Calendar and event are joined into one string, as in "cal/ev-2", so a test can check
        // both at once.
        deleted.append(calendarId + QLatin1Char('/') + eventId);
        co_return CalendarResult<bool>{true, true, {}};
    }
    QList<CalendarEvent> written;
    QStringList deleted;
};

class RecordingReview : public InAppReview {
public:
    QCoro::Task<bool> isAvailable() override { co_return true; }
    QCoro::Task<void> requestReview() override {
        ++requests;
        co_return;
    }
    int requests = 0;
};

class WiringTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        loadIconFont(QStringLiteral(BREVOLA_TEST_DATA_DIR));
        SharedPreferencesService::Seams seams;
        const QString support = folders.applicationSupport();
        // Holds its own copy of the path, because the preferences call it after this local has
        // gone.
        seams.folder = [support] {
            return support;
        };
        prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
        test::waitFor(prefs->init());
        // Marks the first opening as past, so start() leads to the home page. The onboarding test
        // removes this key before it starts.
        test::waitFor(prefs->setfirstTimeOpenTheApp());
        S::load(AppLocale::fromName(QStringLiteral("en")));
        platform.notifications = notifications;
        platform.deviceCalendar = calendar;
        platform.inAppReview = review;
        platform.permissions = permissions;
        previousNotifications = NotificationsService::sharedInstance();
        previousCalendar = CalendarSyncService::sharedInstance();
        previousReview = ReviewService::sharedInstance();
        // The observer captures this fixture, so TearDown clears it before the events list is
        // destroyed.
        AnalyticsService::setObserver(
            [this](const AnalyticsService::Event& e) { events.append(e); });
    }
    void TearDown() override {
        if (app.root) {
            // Loads still running end before their notifiers go.
            test::waitFor(app.scope->flushPendingDeletes());
            test::waitFor(app.scope->tasks().loadTasks());
            test::waitFor(app.scope->steps().loadSteps());
            test::waitFor(app.scope->categories().loadCategories());
            settle();
            // Deleted while app still holds the scope. The settle() after it runs whatever the
            // destruction queued before app is emptied.
            delete app.root;
            settle();
        }
        // The engine the root started ticks on this test's scheduler.
        SyncService::setInstance(nullptr);
        app = {};
        AnalyticsService::setObserver({});
        AnalyticsService::setPreferences(nullptr);
        NotificationsService::setInstance(previousNotifications);
        CalendarSyncService::setInstance(previousCalendar);
        ReviewService::setInstance(previousReview);
        // Runs last, since the loads and pending deletions drained above still need the database.
        DatabaseTest::TearDown();
    }

    // start() asks for the edges twice. Both results share the same recorders, because the copied
    // bundle holds shared pointers, and the factory captures that copy and not the fixture.
    AppEdges edges() {
        PlatformServices given = platform;
        return {.prefs = prefs, .platform = [given] {
                    return given;
                }};
    }
    // The program as main assembles it, its root shown.
    AppScope& start() {
        installAppServices(edges());
        // Needs the service installed by the line above, and finishes before composition because
        // the home frame's first load may already arm reminders.
        test::waitFor(NotificationsService::instance().init());
        app = composeApp(edges());
        app.root->resize(800, 900);
        app.root->show();
        settle();
        return *app.scope;
    }
    // An event may arm a timer that is due at once, and a timer may post events, so the two are
    // run in turn for five rounds. Fake time does not move here, and work on other threads may
    // need eventually() instead.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            time.scheduler().runDue();
        }
    }
    // Moves the fake clock, then settles so that what the expired timers started can finish.
    void advance(int ms) {
        time.advance(std::chrono::milliseconds(ms));
        settle();
    }
    // Runs the loop and the fake timers due now until the condition holds (at most 10 s).
    bool eventually(const std::function<bool()>& condition) {
        // Fake time stands still during this wait, so a condition that depends on a later timer
        // needs advance() first.
        return test::waitUntil([&] {
            time.scheduler().runDue();
            return condition();
        });
    }
    bool hasKey(const QString& key) const { return prefs->containsKey(key); }

    // Declared before the other members and so destroyed after them, which keeps the fake
    // scheduler alive while they go. Expected times in the tests count from this 08:00 on 4 March
    // 2024.
    ScopedFakeScheduler time{DateTime(2024, 3, 4, 8)};
    std::shared_ptr<SharedPreferencesService> prefs;
    std::shared_ptr<FakeLocalNotifications> notifications =
        std::make_shared<FakeLocalNotifications>();
    std::shared_ptr<RecordingCalendar> calendar = std::make_shared<RecordingCalendar>();
    std::shared_ptr<RecordingReview> review = std::make_shared<RecordingReview>();
    std::shared_ptr<fakes::FakePermissionService> permissions =
        std::make_shared<fakes::FakePermissionService>();
    PlatformServices platform;
    ComposedApp app;
    QList<AnalyticsService::Event> events;
    std::shared_ptr<NotificationsService> previousNotifications;
    std::shared_ptr<CalendarSyncService> previousCalendar;
    std::shared_ptr<ReviewService> previousReview;
};

}  // namespace brevola::test

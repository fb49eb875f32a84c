// On Linux nothing answers the device calendar or the review request: the app's services take
// their failure paths (the record keeps its event id, no review is asked for).

#include "plugins/unanswered_platform_services.h"
#include "services/calendar_sync_service.h"
#include "services/review_service.h"
#include "services/shared_preferences_service.h"
#include "support/fake_scheduler_fixture.h"
#include "support/wait_for.h"
#include "support/wait_until.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brevola;
using namespace std::chrono_literals;

namespace {

class UnansweredServicesTest : public test::FakeSchedulerTest {
protected:
    // Switches calendar sync on and names a calendar, so that a missing export can be put down to
    // the silent platform and not to the settings.
    void SetUp() override {
        SharedPreferencesService::Seams seams;
        seams.folder = [this] {
            return dir.path();
        };
        prefs = std::make_shared<SharedPreferencesService>(seams);
        test::waitFor(prefs->init());
        test::waitFor(prefs->setBoolValue(QStringLiteral("sync_to_calendar"), true));
        test::waitFor(prefs->setString(QStringLiteral("sync_calendar_id"), QStringLiteral("cal")));
    }
    // Declared before prefs and so destroyed after it: the folder is still there when the fixture
    // lets go of the store.
    QTemporaryDir dir;
    std::shared_ptr<SharedPreferencesService> prefs;
};

TEST_F(UnansweredServicesTest, ExportKeepsThePreviousEventId) {
    auto device = std::make_shared<host::UnansweredDeviceCalendar>();
    CalendarSyncService service({.prefs = [this] { return prefs; },
                                 .calendar =
                                     [device] {
                                         return device;
                                     }});
    const TaskModel task{.tobedone = QStringLiteral("05/03/2024"),
                         .calendarEventId = QStringLiteral("ev-1")};
    // A failed export hands back the id the task came with, so the link to an earlier calendar
    // entry is not lost.
    EXPECT_EQ(test::waitFor(service.upsertTask(task)), QStringLiteral("ev-1"));
    const EventsModel event{.startDate = DateTime(2024, 3, 5), .endDate = DateTime(2024, 3, 5)};
    // This event has no earlier id, so there is nothing to keep and the result is empty.
    EXPECT_EQ(test::waitFor(service.upsertEvent(event)), std::nullopt);
    // Nothing is compared here; the deletion just has to complete, since an exception coming out
    // of waitFor would fail the test.
    test::waitFor(service.deleteCalendarEvent(QStringLiteral("ev-1")));
}

TEST_F(UnansweredServicesTest, NoReviewIsAskedForAndNothingIsStored) {
    auto platform = std::make_shared<host::UnansweredInAppReview>();
    ReviewService::Options options;
    options.prefs = [this] {
        return prefs;
    };
    options.review = [platform] {
        return platform;
    };
    auto review = std::make_shared<ReviewService>(options);
    test::waitFor(prefs->setInt(QStringLiteral("review_active_days"), 5));
    test::waitFor(prefs->setReviewCounter(7));
    test::waitFor(review->onSaved());
    // Shows that the stored values were enough to set a review request going. Without this check
    // the test would also pass if the service had declined at once, as the missing key looks the
    // same in both cases.
    ASSERT_TRUE(review->isBusy());
    // Moves the fake clock past the service's delay without real waiting; the waitUntil below then
    // gives the rest of the work real time to finish.
    time.advance(1500ms);
    ASSERT_TRUE(test::waitUntil([&] { return !review->isBusy(); }, 2000));
    EXPECT_FALSE(prefs->containsKey(QStringLiteral("review_last_prompt_at")));
}

}  // namespace

#pragma once
// A notification service over fake local notifications, with its own preference store in a
// temporary folder, installed as the process-wide one while the test runs; time is fake.

#include "platform/fakes/fake_local_notifications.h"
#include "services/notifications_service.h"
#include "services/shared_preferences_service.h"
#include "support/fake_scheduler_fixture.h"
#include "support/wait_for.h"

#include <QTemporaryDir>

#include <exception>

namespace brevola::test {

class NotificationsTest : public FakeSchedulerTest {
protected:
    void SetUp() override {
        SharedPreferencesService::Seams seams;
        seams.folder = [this] {
            return dir.path();
        };
        prefs = std::make_shared<SharedPreferencesService>(seams);
        test::waitFor(prefs->init());
        NotificationsService::Options options;
        options.platform = [this] {
            return platform;
        };
        options.prefs = [this] {
            return prefs;
        };
        options.reportFailure = [this](std::exception_ptr, QString context) {
            reported.append(context);
        };
        service = std::make_shared<NotificationsService>(options);
        previous = NotificationsService::setInstance(service);
    }
    void TearDown() override { NotificationsService::setInstance(previous); }

    QTemporaryDir dir;
    std::shared_ptr<SharedPreferencesService> prefs;
    std::shared_ptr<FakeLocalNotifications> platform = std::make_shared<FakeLocalNotifications>();
    std::shared_ptr<NotificationsService> service;
    std::shared_ptr<NotificationsService> previous;
    QStringList reported;
};

}  // namespace brevola::test

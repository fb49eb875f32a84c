#pragma once
// The home frame against a real database file and real preferences in a temporary folder,
// fake platform services, a fake scheduler for the toggles' 700 ms, the icon font and the
// English texts, inside a navigator as the root mounts it.

#include "app_scope.h"
#include "generated/current_texts.h"
#include "platform/fakes/fake_device_authentication.h"
#include "platform/fakes/fake_package_info.h"
#include "platform/fakes/fake_permission_service.h"
#include "platform/fakes/fake_share_sheet.h"
#include "platform/fakes/fake_url_launcher.h"
#include "services/shared_preferences_service.h"
#include "shell/app_composition.h"
#include "shell/navigator.h"
#include "tests/app/database/database_fixture.h"
#include "tests/app/notifiers/recording_services.h"
#include "tests/support/fake_scheduler_fixture.h"
#include "tests/support/wait_until.h"
#include "themes/icon_font.h"
#include "themes/themes.h"
#include "view_models/notifiers/categories_notifier.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/home_pages/home/home.h"
#include "views/task_screen/task_bottomsheet.h"
#include "widgets/accessibility/accessible_controls.h"

#include <QApplication>

#include <memory>

namespace brevola::test {

class HomeFrameTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        installAccessibleControls();
        loadIconFont(QStringLiteral(BREVOLA_TEST_DATA_DIR));
        SharedPreferencesService::Seams seams;
        const QString support = folders.applicationSupport();
        seams.folder = [support] {
            return support;
        };
        prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
        test::waitFor(prefs->init());
        test::waitFor(prefs->setfirstTimeOpenTheApp());
        S::load(AppLocale::fromName(QStringLiteral("en")));
        Themes::tokensNotifier().publish(Themes::theme(*prefs));
        AppScope::Options options;
        options.prefs = prefs;
        options.platform.deviceAuthentication = deviceAuthentication;
        options.platform.packageInfo = packageInfo;
        options.platform.permissions = permissions;
        options.platform.shareSheet = share;
        options.platform.urlLauncher = urls;
        // Deletes that ask first ask through the delete dialog, as the program's do.
        services->asking = [] {
            return confirmOnCurrentPage();
        };
        options.notifierServices = services;
        scope = std::make_unique<AppScope>(std::move(options));
        previousOpener = TaskBottomsheet::setOpener(
            [this](QWidget*, const TaskBottomsheet::Request& r) { sheetRequests.push_back(r); });
        window = std::make_unique<QWidget>();
        window->resize(800, 900);
        nav = new Navigator(window.get());
        nav->setGeometry(window->rect());
        navigatorKey().attach(nav);
    }
    void TearDown() override {
        window.reset();
        // Loads still running (a follow-up load asked for while one ran) end before their
        // notifiers go: a flight that outlives its notifier would call into it.
        test::waitFor(scope->tasks().loadTasks());
        test::waitFor(scope->steps().loadSteps());
        test::waitFor(scope->categories().loadCategories());
        scope.reset();
        TaskBottomsheet::setOpener(previousOpener);
        DatabaseTest::TearDown();
    }

    // The home frame as the root's first page, shown, with its lists loaded.
    Home* showHome(std::optional<qint64> taskID = std::nullopt) {
        auto* home = new Home(scope.get(), taskID, true);
        nav->open(home, {.name = QStringLiteral("/")});
        window->show();
        settle();
        return home;
    }
    qint64 count(const QString& sql) { return query(db(), sql).first().at(0).toLongLong(); }
    qint64 addTask(TaskModel task) {
        return test::waitFor(scope->tasks().addTask(std::move(task)));
    }
    static TaskModel task(QString title, qint64 order = 0) {
        TaskModel t;
        t.title = std::move(title);
        t.date = DateTime(2024, 1, 1);
        t.order = order;
        return t;
    }
    // Runs what is queued on the loop and what falls due now on the fake scheduler.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            time.scheduler().runDue();
        }
    }
    // The fake time moves on by `ms`, then the loop runs.
    void advance(int ms) {
        time.advance(std::chrono::milliseconds(ms));
        settle();
    }

    ScopedFakeScheduler time{DateTime::now()};
    std::shared_ptr<SharedPreferencesService> prefs;
    std::shared_ptr<fakes::FakeDeviceAuthentication> auth =
        std::make_shared<fakes::FakeDeviceAuthentication>();
    // The scope's device authentication: the fake unless a test puts another before SetUp.
    std::shared_ptr<DeviceAuthentication> deviceAuthentication = auth;
    std::shared_ptr<fakes::FakePackageInfoService> packageInfo =
        std::make_shared<fakes::FakePackageInfoService>();
    std::shared_ptr<fakes::FakePermissionService> permissions =
        std::make_shared<fakes::FakePermissionService>();
    std::shared_ptr<fakes::FakeShareSheet> share = std::make_shared<fakes::FakeShareSheet>();
    std::shared_ptr<fakes::FakeUrlLauncher> urls = std::make_shared<fakes::FakeUrlLauncher>();
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    std::unique_ptr<AppScope> scope;
    std::unique_ptr<QWidget> window;
    Navigator* nav = nullptr;
    std::vector<TaskBottomsheet::Request> sheetRequests;
    TaskBottomsheet::Opener previousOpener;
};

}  // namespace brevola::test

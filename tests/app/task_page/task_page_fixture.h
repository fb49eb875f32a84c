/*
 * Sets up an app scope and a shown window in which tests can open pages, drive them and look at
 * what was stored or asked of the platform. Images, preferences, texts, theme and notifications
 * come first, since the scope and the pages built on it rely on them; teardown runs the other way
 * round. Time stands still unless a test moves it, so scheduled work runs through `settle` and
 * `advance`. Services that run on their own are awaited through futures. The fakes are shared
 * between the fixture and the scope, so a test can place answers in them and read back what they
 * recorded.
 */
#pragma once
// The task page against a real database file and real preferences in a temporary folder,
// the image folder, fake platform services (pickers, share sheet, launcher, notifications),
// a fake scheduler for the toggles' 700 ms, the icon font and the English texts, inside a
// navigator as the root mounts it.

#include "app_scope.h"
#include "generated/current_texts.h"
#include "platform/fakes/fake_file_picker.h"
#include "platform/fakes/fake_image_picker.h"
#include "platform/fakes/fake_local_notifications.h"
#include "platform/fakes/fake_share_sheet.h"
#include "platform/fakes/fake_url_launcher.h"
#include "services/images/image_storage.h"
#include "services/notifications_service.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "tests/app/database/database_fixture.h"
#include "tests/app/notifiers/recording_services.h"
#include "tests/support/fake_scheduler_fixture.h"
#include "tests/support/wait_until.h"
#include "themes/icon_font.h"
#include "themes/themes.h"
#include "view_models/notifiers/steps_notifier.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/task_screen/full_screen_task/full_screen_task.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace brevola::test {

class TaskPageTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The image storage is static, so what an earlier test left in it must go before `init`
        // runs against this test's folder.
        ImageStorage::resetForTests();
        QDir().mkpath(folders.documents());
        test::waitFor(ImageStorage::init());
        loadIconFont(QStringLiteral(BREVOLA_TEST_DATA_DIR));
        SharedPreferencesService::Seams seams;
        const QString support = folders.applicationSupport();
        // Captures a copy of the path, so the function stays valid after `SetUp` has returned.
        seams.folder = [support] {
            return support;
        };
        prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
        test::waitFor(prefs->init());
        S::load(AppLocale::fromName(QStringLiteral("en")));
        Themes::tokensNotifier().publish(Themes::theme(*prefs));
        NotificationsService::Options notes;
        // Both functions capture the fixture, so this service must not be used after the test;
        // `TearDown` puts the previous one back.
        notes.platform = [this] {
            return notifications;
        };
        notes.prefs = [this] {
            return prefs;
        };
        previousNotifications = NotificationsService::setInstance(
            std::make_shared<NotificationsService>(std::move(notes)));
        test::waitFor(NotificationsService::instance().init());
        AppScope::Options options;
        options.notifierServices = std::make_shared<::brevola::test::RecordingServices>();
        options.prefs = prefs;
        options.platform.filePicker = files;
        options.platform.imagePicker = images;
        options.platform.shareSheet = share;
        options.platform.urlLauncher = urls;
        scope = std::make_unique<AppScope>(std::move(options));
        window = std::make_unique<QWidget>();
        window->resize(700, 1000);
        nav = new Navigator(window.get());
        nav->setGeometry(window->rect());
        navigatorKey().attach(nav);
        // An empty page at the bottom of the stack. Once a task page has been left, `nav->count()`
        // is therefore 1 and not 0.
        nav->open(new QWidget, {.name = QStringLiteral("/")});
        window->show();
    }
    void TearDown() override {
        // The window goes first because its pages hold a pointer to the scope. Only then do the
        // scope, the notification service and the database follow.
        window.reset();
        scope.reset();
        NotificationsService::setInstance(previousNotifications);
        ImageStorage::resetForTests();
        DatabaseTest::TearDown();
    }

    // Writes the new row id into the caller's task as well, so that a page opened with it
    // afterwards belongs to the stored row.
    qint64 addTask(TaskModel& task) {
        const qint64 id = test::waitFor(scope->tasks().addTask(task));
        task.id = id;
        return id;
    }
    static TaskModel task(QString title, QString text = {}) {
        TaskModel t;
        t.title = std::move(title);
        t.text = std::move(text);
        t.date = DateTime::now();
        return t;
    }
    // Steps get order 0 unless told otherwise, so several added this way share the same order
    // value.
    void addStep(const TaskModel& t, QString text, qint64 order = 0) {
        TaskStepModel step;
        step.text = std::move(text);
        step.time = DateTime::now();
        step.stepsOrder = order;
        test::waitFor(scope->steps().createStep(step, t));
    }
    // The page pushed as the rows push it, settled.
    FullScreenTask* open(const TaskModel& t) {
        auto* page = new FullScreenTask(scope.get(), t);
        nav->open(page);
        settle();
        return page;
    }
    // Reads the database afresh on each call. An unknown id gives an empty task, so a comparison
    // fails without a crash.
    TaskModel stored(qint64 id) {
        test::waitFor(scope->tasks().loadTasks());
        for (const TaskModel& t : scope->tasks().state())
            if (t.id == id)
                return t;
        return {};
    }
    // Events can schedule work and scheduled work can post events, so the two are run in turn, for
    // eight rounds. The clock does not move here: work due later needs `advance`.
    void settle() {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            time.scheduler().runDue();
        }
    }
    void advance(int ms) {
        time.advance(std::chrono::milliseconds(ms));
        settle();
    }
    // Saves a rendering of a widget into the render folder (or the test's own).
    QString render(QWidget* widget, const QString& name) {
        // With the variable unset the pictures land in the test's temporary folder and vanish with
        // it.
        const QByteArray dir = qgetenv("BREVOLA_RENDER_DIR");
        const QString folder = dir.isEmpty() ? folders.temporary() : QString::fromLocal8Bit(dir);
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        widget->grab().save(path);
        return path;
    }

    // Declared before the other members and so destroyed after them, which keeps the fake
    // scheduler in place while they go.
    ScopedFakeScheduler time{DateTime::now()};
    std::shared_ptr<SharedPreferencesService> prefs;
    std::shared_ptr<fakes::FakeFilePicker> files = std::make_shared<fakes::FakeFilePicker>();
    std::shared_ptr<fakes::FakeImagePicker> images = std::make_shared<fakes::FakeImagePicker>();
    std::shared_ptr<fakes::FakeShareSheet> share = std::make_shared<fakes::FakeShareSheet>();
    std::shared_ptr<fakes::FakeUrlLauncher> urls = std::make_shared<fakes::FakeUrlLauncher>();
    std::shared_ptr<FakeLocalNotifications> notifications =
        std::make_shared<FakeLocalNotifications>();
    std::shared_ptr<NotificationsService> previousNotifications;
    std::unique_ptr<AppScope> scope;
    std::unique_ptr<QWidget> window;
    // Not owned here: the window is its parent and deletes it.
    Navigator* nav = nullptr;
};

}  // namespace brevola::test

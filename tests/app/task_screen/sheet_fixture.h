/*
 * Brings up the whole task screen for a test and takes it down again, with helpers that press,
 * type and look things up. SetUp builds from the bottom: database, preferences, texts and theme,
 * image storage, services, the loaded AppScope, and last the window with its navigator and
 * snackbar host. Several process-wide hooks are swapped on the way, with their former values kept
 * in members, and TearDown puts these back once the window and the scope are gone. The helpers
 * that click or type end in settle(), so a test can check the result on its next line.
 */
#pragma once
// The task editor sheet over a real database file and preferences in a temporary folder, the
// image storage in the temporary documents folder, fake notifications, picker and AI, a fake
// scheduler, the English texts and the snackbar host, inside a navigator as the root mounts
// it. Controls are found as a screen reader finds them (accessible name and role).

#include "app_scope.h"
#include "generated/current_texts.h"
#include "platform/fakes/fake_image_picker.h"
#include "platform/fakes/fake_local_notifications.h"
#include "platform/fakes/fake_permission_service.h"
#include "services/ai/ai_service.h"
#include "services/images/image_storage.h"
#include "services/notifications_service.h"
#include "services/review_service.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "tests/app/database/database_fixture.h"
#include "tests/app/notifiers/recording_services.h"
#include "tests/support/fake_scheduler_fixture.h"
#include "themes/icon_font.h"
#include "themes/themes.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/task_screen/task_bottomsheet.h"
#include "widgets/accessibility/accessible_controls.h"
#include "widgets/app_snackbar.h"
#include "widgets/control_services.h"
#include "widgets/line_clamp_label.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include <memory>

namespace brevola::test {

// Answers a task request with whatever the test has put in task, without looking at the prompt.
// Left unset, it answers std::nullopt, as note and list requests do in every case.
class SheetAi : public AiService {
public:
    std::optional<AiTaskProposal> task;
    QCoro::Task<std::optional<AiTaskProposal>> createTask(QString) override { co_return task; }
    QCoro::Task<std::optional<AiNoteProposal>> createNote(QString) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<AiListProposal>> createList(QString) override {
        co_return std::nullopt;
    }
};

class SheetTest : public DatabaseTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the folders and the database used below come from
        // it.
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
        // find() compares English names, so the language is fixed before any widget is built.
        S::load(AppLocale::fromName(QStringLiteral("en")));
        Themes::tokensNotifier().publish(Themes::theme(*prefs));
        ImageStorage::resetForTests();
        test::waitFor(ImageStorage::init());

        NotificationsService::Options n;
        // The service gets the same object whose pending list the tests read.
        n.platform = [this] {
            return notifications;
        };
        n.prefs = [this] {
            return prefs;
        };
        // Reported failures are dropped here, so a test has to notice them through the pending
        // list or the snackbar.
        n.reportFailure = [](std::exception_ptr, QString) {
        };
        // The closures above hold this, so TearDown must put the former instance back before the
        // fixture is destroyed.
        previousNotifications =
            NotificationsService::setInstance(std::make_shared<NotificationsService>(n));
        test::waitFor(NotificationsService::instance().init());
        previousReview = ReviewService::setInstance(
            std::make_shared<ReviewService>(ReviewService::Options{.prefs = [this] {
                return prefs;
            }}));

        controlServices().ai = ai;
        controlServices().permissions = permissions;
        AppScope::Options options;
        options.notifierServices = std::make_shared<::brevola::test::RecordingServices>();
        options.prefs = prefs;
        options.platform.imagePicker = picker;
        options.platform.permissions = permissions;
        scope = std::make_unique<AppScope>(std::move(options));
        test::waitFor(scope->tasks().loadTasks());
        // Setting an empty opener hands back the one in place, which TearDown needs. Only after
        // that does installTaskBottomsheet() connect the sheet to this test's scope.
        previousOpener = TaskBottomsheet::setOpener({});
        previousAwaited = TaskBottomsheet::setAwaitedOpener({});
        installTaskBottomsheet(scope.get());

        window = std::make_unique<QWidget>();
        window->resize(700, 1000);
        nav = new Navigator(window.get());
        nav->setGeometry(window->rect());
        navigatorKey().attach(nav);
        snackbars = new SnackbarHost(window.get());
        AppSnackbar::messengerKey().attach(snackbars);
        base = new QWidget;
        nav->open(base, {.name = QStringLiteral("/")});
        // find() skips widgets that are not visible, and without show() that would be all of them.
        window->show();
        settle();
    }
    void TearDown() override {
        // The widgets go before the scope, because pages such as the sheet and Home work on the
        // scope they were given by raw pointer.
        window.reset();
        scope.reset();
        TaskBottomsheet::setOpener(previousOpener);
        TaskBottomsheet::setAwaitedOpener(previousAwaited);
        controlServices() = {};
        NotificationsService::setInstance(previousNotifications);
        ReviewService::setInstance(previousReview);
        ImageStorage::resetForTests();
        DatabaseTest::TearDown();
    }

    // Each round delivers Qt events and then runs the scheduler's due work, since either can queue
    // more of the other. The fixed eight rounds end even if something keeps queuing, so work that
    // takes longer needs waitUntil().
    void settle() {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            time.scheduler().runDue();
        }
    }
    // Reads the first column of the first row, so the query must return a row, as SELECT COUNT(*)
    // does even on an empty table.
    qint64 count(const QString& sql) { return query(db(), sql).first().at(0).toLongLong(); }

    // The widget a screen reader finds by name and role under the window (visible only).
    QWidget* find(const QString& name, QAccessible::Role role) const {
        // Searches the whole window, not just the top page, and returns the first match. The
        // nullptr for no match is also how tests check that a control is hidden.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            if (iface && iface->role() == role && iface->text(QAccessible::Name) == name)
                return w;
        }
        return nullptr;
    }
    // Tokens for a dark, high-contrast look at a text scale, as the root publishes them.
    static void publishDarkTheme(double textScale) {
        ThemeInputs in;
        in.primary = QColor::fromRgba(0xFFE0B04A);
        in.fontColor = QColor::fromRgba(0xFF1B1B24);
        in.background = QColor::fromRgba(0xFF23232E);
        in.family = QFont(QStringLiteral("Manrope"));
        in.accessibility.fontScale = textScale;
        // Kept across calls, so the first theme gets 501 and the next 502, and no two themes
        // published here share a version.
        static int version = 500;
        Themes::tokensNotifier().publish(ThemeTokens::build(in, ++version));
    }
    QString renderDir() const {
        const QString dir = qEnvironmentVariableIsSet("BREVOLA_RENDER_DIR")
                                ? qEnvironmentVariable("BREVOLA_RENDER_DIR")
                                : folders.temporary();
        // QPixmap::save() does not create folders, so the target has to exist before a picture is
        // written.
        QDir().mkpath(dir);
        return dir;
    }

    // Focusable, visible controls without an accessible name.
    static QStringList unnamedControlsIn(QWidget* root) {
        QStringList out;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(root) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            // Scroll areas and their direct children, such as the viewport, take focus without
            // being controls of their own. QPlainTextEdit is a scroll area too, so a multi-line
            // field is not reported.
            if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
                qobject_cast<QAbstractScrollArea*>(w))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            // An entry reads like QLineEdit:someName, so a failed comparison with an empty list
            // shows which control lacks a name.
            if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
                out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') +
                           w->objectName();
        }
        return out;
    }
    // A push button, or a toggle (chips, switches), by its name.
    QWidget* button(const QString& name) const {
        if (QWidget* w = find(name, QAccessible::Button))
            return w;
        return find(name, QAccessible::CheckBox);
    }
    void click(QWidget* w) {
        // A fatal assertion leaves only this helper. The calling test goes on, so it needs its own
        // check before it relies on the click.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    void clickButton(const QString& name) {
        QWidget* w = button(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        click(w);
    }
    void typeInto(QWidget* field, const QString& text) {
        ASSERT_NE(field, nullptr);
        // Typing goes in at the cursor and keeps the text already there; to replace it, select it
        // all first.
        field->setFocus();
        QTest::keyClicks(field, text);
        settle();
    }
    QString snackbarTitle() const {
        SnackbarCard* card = snackbars->current();
        return card ? card->titleLabel()->text() : QString();
    }
    // A small picture file outside the image folder, as a user would pick it.
    QString pictureFile(const QString& name) {
        QDir().mkpath(folders.temporary());
        const QString path = folders.temporary() + QLatin1Char('/') + name;
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(path, "PNG");
        return path;
    }

    // Constructed before SetUp runs, so the fake clock starts at the present. A test moves it on
    // with time.advance().
    ScopedFakeScheduler time{DateTime::now()};
    std::shared_ptr<SharedPreferencesService> prefs;
    std::shared_ptr<FakeLocalNotifications> notifications =
        std::make_shared<FakeLocalNotifications>();
    std::shared_ptr<NotificationsService> previousNotifications;
    std::shared_ptr<ReviewService> previousReview;
    std::shared_ptr<fakes::FakeImagePicker> picker = std::make_shared<fakes::FakeImagePicker>();
    std::shared_ptr<fakes::FakePermissionService> permissions =
        std::make_shared<fakes::FakePermissionService>();
    std::shared_ptr<SheetAi> ai = std::make_shared<SheetAi>();
    std::unique_ptr<AppScope> scope;
    std::unique_ptr<QWidget> window;
    // Raw pointers, because the navigator and the snackbar host are children of the window and are
    // deleted with it.
    Navigator* nav = nullptr;
    SnackbarHost* snackbars = nullptr;
    QWidget* base = nullptr;
    TaskBottomsheet::Opener previousOpener;
    TaskBottomsheet::AwaitedOpener previousAwaited;
};

}  // namespace brevola::test

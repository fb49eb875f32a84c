#pragma once
// The sign-in page as the root shows it: a navigator with a first page under it, the one
// snackbar host, the real database and preferences in a temporary folder (the home frame a
// success leads to reads them), a fake scheduler and the English texts. Controls are found
// through the accessibility tree by role and name, as a screen reader finds them.

#include "app_scope.h"
#include "generated/current_texts.h"
#include "platform/fakes/fake_url_launcher.h"
#include "services/shared_preferences_service.h"
#include "shell/navigator.h"
#include "tests/app/database/database_fixture.h"
#include "tests/app/notifiers/recording_services.h"
#include "tests/app/register/register_fixture.h"
#include "tests/support/fake_scheduler_fixture.h"
#include "themes/icon_font.h"
#include "themes/themes.h"
#include "views/register/register.h"
#include "views/register/register_page.h"
#include "widgets/app_snackbar.h"
#include "widgets/line_clamp_label.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QTest>

#include <memory>

namespace brevola::test {

class RegisterPageTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        loadIconFont(QStringLiteral(BREVOLA_TEST_DATA_DIR));
        SharedPreferencesService::Seams seams;
        const QString support = folders.applicationSupport();
        seams.folder = [support] {
            return support;
        };
        prefs = std::make_shared<SharedPreferencesService>(std::move(seams));
        test::waitFor(prefs->init());
        S::load(AppLocale::fromName(QStringLiteral("en")));
        Themes::tokensNotifier().publish(Themes::theme(*prefs));
        window = std::make_unique<QWidget>();
        window->resize(480, 860);
        nav = new Navigator(window.get());
        nav->setGeometry(window->rect());
        navigatorKey().attach(nav);
        snackbars = new SnackbarHost(window.get());
        AppSnackbar::messengerKey().attach(snackbars);
    }
    void TearDown() override {
        window.reset();
        scope.reset();
        DatabaseTest::TearDown();
    }

    // The scope, with the forced synchronisation recorded.
    void makeScope(AppScope::Options options = {}) {
        options.prefs = prefs;
        if (!options.notifierServices)
            options.notifierServices = std::make_shared<::brevola::test::RecordingServices>();
        if (!options.platform.urlLauncher)
            options.platform.urlLauncher = urls;
        const auto runs = syncRuns;
        options.requestForcedSync = [runs] {
            return timedSync(runs, Scheduler::Ms(500));
        };
        scope = std::make_unique<AppScope>(std::move(options));
    }
    // The first page, then the sign-in page through its entry point, awaited by `result`.
    Register* openRegister(bool popOnSuccess) {
        if (!scope)
            makeScope();
        auto* first = new QWidget;
        first->setObjectName(QStringLiteral("first"));
        nav->open(first, {.name = QStringLiteral("/")});
        window->show();
        auto* page = qobject_cast<Register*>(makeRegisterPage(popOnSuccess));
        EXPECT_TRUE(page);
        auto pushing = nav->push(page, {.name = QStringLiteral("/register")});
        // The route may end after this test is gone: the record outlives it.
        auto record = std::make_shared<Closing>();
        closing = record;
        auto done = [record](async::detail::Outcome<std::optional<QVariant>> outcome) {
            record->result = outcome.value ? *outcome.value : std::nullopt;
            record->closed = true;
        };
        async::detail::awaitInto(std::move(pushing), std::move(done));
        settle();
        return page;
    }

    // The accessible object under `root` with this role and name (a control the user can
    // reach), or null.
    static QObject* accessible(QObject* root, QAccessible::Role role, const QString& name) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(root);
        if (!node)
            return nullptr;
        if (node->role() == role && node->text(QAccessible::Name) == name &&
            !node->state().invisible)
            return node->object();
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i))
                if (QObject* found = accessible(child->object(), role, name))
                    return found;
        }
        return nullptr;
    }
    QWidget* control(QAccessible::Role role, const QString& name) {
        return qobject_cast<QWidget*>(accessible(window.get(), role, name));
    }
    QWidget* focused() { return QApplication::focusWidget(); }
    // The keys go to the widget that has the focus, as from a keyboard.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(focused(), k, m);
        settle();
    }
    void type(const QString& text) {
        QTest::keyClicks(focused(), text);
        settle();
    }
    // Tab until a control of that name has the focus (at most 20 presses).
    bool tabTo(const QString& name) {
        for (int i = 0; i < 20; ++i) {
            if (focused() && focused()->accessibleName() == name)
                return true;
            key(Qt::Key_Tab);
        }
        return false;
    }
    QString snackTitle() const {
        SnackbarCard* card = snackbars->current();
        return card ? card->titleLabel()->text() : QString();
    }
    QString snackMessage() const {
        SnackbarCard* card = snackbars->current();
        return card && card->messageLabel() ? card->messageLabel()->text() : QString();
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            time.scheduler().runDue();
        }
    }
    void advance(int ms) {
        time.advance(std::chrono::milliseconds(ms));
        settle();
    }
    // The window as a picture in BREVOLA_RENDER_DIR (else a temporary folder).
    QString render(const QString& name) {
        const QByteArray dir = qgetenv("BREVOLA_RENDER_DIR");
        const QString folder = dir.isEmpty() ? folders.temporary() : QString::fromLocal8Bit(dir);
        QDir().mkpath(folder);
        const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
        window->grab().save(file);
        return file;
    }

    ScopedFakeScheduler time{DateTime::now()};
    std::shared_ptr<SharedPreferencesService> prefs;
    std::shared_ptr<fakes::FakeUrlLauncher> urls = std::make_shared<fakes::FakeUrlLauncher>();
    std::shared_ptr<int> syncRuns = std::make_shared<int>(0);
    std::unique_ptr<AppScope> scope;
    std::unique_ptr<QWidget> window;
    Navigator* nav = nullptr;
    SnackbarHost* snackbars = nullptr;
    struct Closing {
        std::optional<QVariant> result;
        bool closed = false;
    };
    std::shared_ptr<Closing> closing = std::make_shared<Closing>();
};

}  // namespace brevola::test

#pragma once
// The settings page over a real database file and real preferences in a temporary folder, a
// cloud session whose user is restored from a secret store of the test (no network), a
// synchronisation engine without a cloud client (its passes fail), a recording callable
// function, fake platform services and the fake scheduler, inside a navigator as the root
// mounts it. Controls are found as a screen reader finds them.

#include "cloud/auth/auth_client.h"
#include "cloud/firestore/firestore_client.h"
#include "cloud/functions/callable_functions.h"
#include "cloud/secrets/memory_secret_store.h"
#include "platform/fakes/fake_image_picker.h"
#include "platform/fakes/fake_restart_service.h"
#include "services/auth/cloud_session.h"
#include "services/images/image_storage.h"
#include "services/synchronization/sync_service.h"
#include "shell/app_composition.h"
#include "tests/app/views/home_fixture.h"
#include "views/common/later_page.h"
#include "views/settings/settings_page.h"
#include "widgets/line_clamp_label.h"
#include "widgets/snackbar_card.h"
#include "widgets/snackbar_host.h"
#include "widgets/snackbar_undo_prompt.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace brevola::test {

// The cloud function of the tests: records its calls and fails or answers as told.
class RecordingCallables : public cloud::CallableFunctions {
public:
    QStringList calls;
    bool fail = false;
    QCoro::Task<QJsonValue> call(QString name, QJsonValue, std::chrono::milliseconds) override {
        calls << name;
        if (fail)
            throw std::runtime_error("deleteAccount internal: refused");
        co_return QJsonValue();
    }
};

class SettingsTest : public HomeFrameTest {
protected:
    void SetUp() override {
        HomeFrameTest::SetUp();
        ImageStorage::resetForTests();
        test::waitFor(ImageStorage::init());
        scope.reset();
        session = std::make_shared<CloudSession>(cloudConfig(), secrets);
        AppScope::Options options;
        options.prefs = prefs;
        options.platform.deviceAuthentication = auth;
        options.platform.packageInfo = packageInfo;
        options.platform.permissions = permissions;
        options.platform.shareSheet = share;
        options.platform.urlLauncher = urls;
        options.platform.imagePicker = picker;
        options.platform.restart = restart;
        options.notifierServices = programNotifierServices();
        options.cloud = session;
        scope = std::make_unique<AppScope>(std::move(options));
        scope->setPages({.home = [](bool) -> QWidget* {
            return new LaterPage(QStringLiteral("homeFrame"),
                                 [] { return QStringLiteral("Home"); });
        }});
        SyncService::Options engineOptions;
        cloud::AuthClient* client = session->auth();
        engineOptions.currentUid = [client]() -> std::optional<QString> {
            if (client->currentUser())
                return client->currentUser()->uid;
            return std::nullopt;
        };
        makeFirestore();
        engineOptions.firestore = [this] {
            return firestore.get();
        };
        engineOptions.prefs = prefs;
        engineOptions.effects = [](PullEffects) -> QCoro::Task<void> {
            co_return;
        };
        engine = std::make_unique<SyncService>(std::move(engineOptions));
        services.sync = engine.get();
        services.callables = callables;
        snackbars = new SnackbarHost(window.get());
        AppSnackbar::messengerKey().attach(snackbars);
    }
    void TearDown() override {
        window.reset();
        // A pass still running ends before its engine goes.
        eventually([this] { return !engine->isSyncing(); });
        engine.reset();
        firestore.reset();
        HomeFrameTest::TearDown();
        session.reset();
    }

    // The cloud project: nothing listens at its addresses, so every request fails.
    virtual cloud::CloudConfig cloudConfig() {
        cloud::CloudConfig config;
        config.projectId = QStringLiteral("demo-brevola");
        config.apiKey = QStringLiteral("k");
        config.identityToolkitUrl = QStringLiteral("http://127.0.0.1:9/v1");
        config.secureTokenUrl = QStringLiteral("http://127.0.0.1:9/v1");
        return config;
    }
    // The engine's cloud client (none: every pass fails).
    virtual void makeFirestore() {}

    // A user restored from the secret store, as at a start with a stored session.
    void signIn(QString uid = QStringLiteral("user-1")) {
        QJsonObject stored{{QStringLiteral("refreshToken"), QStringLiteral("r")},
                           {QStringLiteral("uid"), uid},
                           {QStringLiteral("email"), QStringLiteral("ada@example.com")}};
        test::waitFor(secrets->write(session->auth()->secretKey(),
                                     QString::fromUtf8(QJsonDocument(stored).toJson())));
        ASSERT_TRUE(test::waitFor(session->auth()->restoreSession()));
    }

    // The settings page pushed over a home page, shown.
    SettingsPage* showSettings() {
        nav->open(new LaterPage(QStringLiteral("homeFrame"), [] { return QStringLiteral("Home"); }),
                  {.name = QStringLiteral("/")});
        auto* page = new SettingsPage(scope.get(), services);
        nav->open(page);
        window->show();
        settle();
        return page;
    }
    QWidget* find(const QString& name, QAccessible::Role role = QAccessible::Button) const {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (a && a->role() == role && a->text(QAccessible::Name) == name)
                return w;
        }
        return nullptr;
    }
    bool shows(const QString& name) const { return find(name) != nullptr; }
    void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    void clickButton(const QString& name) {
        QWidget* w = find(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        click(w);
    }
    // Focuses the control and presses a key on it, as the keyboard user does.
    void press(const QString& name, Qt::Key key = Qt::Key_Space,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QAccessible::Role role = QAccessible::Button) {
        QWidget* w = find(name, role);
        ASSERT_NE(w, nullptr) << name.toStdString();
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, key, modifiers);
        settle();
    }
    // Runs the loop (real time: preference and database writes finish on their worker
    // threads) and the due fake timers until the condition holds.
    bool eventually(const std::function<bool()>& done, int timeoutMs = 10000) {
        return waitUntil(
            [&] {
                settle();
                return done();
            },
            timeoutMs);
    }
    QString topName() const {
        Route* r = nav->topRoute();
        return r ? r->content()->objectName() : QString();
    }
    QString snackbarTitle() const {
        SnackbarCard* card = snackbars->current();
        return card && card->isVisible() ? card->titleLabel()->text() : QString();
    }
    static QStringList unnamedControlsIn(QWidget* root) {
        QStringList out;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(root) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (qobject_cast<QAbstractScrollArea*>(w))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty() ||
                a->role() == QAccessible::NoRole)
                out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') +
                           w->objectName();
        }
        return out;
    }

    std::shared_ptr<cloud::MemorySecretStore> secrets =
        std::make_shared<cloud::MemorySecretStore>();
    std::shared_ptr<CloudSession> session;
    std::unique_ptr<cloud::FirestoreClient> firestore;
    std::unique_ptr<SyncService> engine;
    std::shared_ptr<RecordingCallables> callables = std::make_shared<RecordingCallables>();
    std::shared_ptr<fakes::FakeImagePicker> picker = std::make_shared<fakes::FakeImagePicker>();
    std::shared_ptr<fakes::FakeRestartService> restart =
        std::make_shared<fakes::FakeRestartService>();
    SettingsPage::Services services;
    SnackbarHost* snackbars = nullptr;
};

}  // namespace brevola::test

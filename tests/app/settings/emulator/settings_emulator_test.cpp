// The settings page's sign-out and account deletion against the Authentication and Cloud
// Firestore emulators that tests/scripts/settings_emulators.sh starts: a fresh account whose
// device is fully synchronised is emptied on sign-out, and a deleted account is gone from the
// Authentication service, the device emptied and the program restarted.

#include "tests/app/settings/settings_fixture.h"

#include "cloud/cloud_error.h"
#include "cloud/net/json_http.h"
#include "services/database/task_database.h"
#include "views/settings/components/delete_account_dialog.h"

#include <QCheckBox>
#include <QToolButton>

#include <QNetworkAccessManager>
#include <QProcessEnvironment>
#include <QUuid>

namespace brevola::test {
namespace {

const QString kPassword = QStringLiteral("secret-123");

// What the cloud function does to the account here: deletes it in the Authentication
// service with the user's own token (the function itself lies outside the program).
class EmulatorDeleteAccount : public cloud::CallableFunctions {
public:
    EmulatorDeleteAccount(cloud::CloudConfig config, CloudSession* session)
        : _config(std::move(config)), _session(session) {}
    QStringList calls;
    // Ignores the payload and the time limit, and records the name before anything can fail, so
    // calls shows the attempt even when the request does not succeed.
    QCoro::Task<QJsonValue> call(QString name, QJsonValue, std::chrono::milliseconds) override {
        calls << name;
        auto tokening = _session->auth()->getIdToken();
        const QString token = co_await std::move(tokening);
        const QString url =
            _config.identityToolkitUrl + QStringLiteral("/accounts:delete?key=") + _config.apiKey;
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("idToken"), token}})
                                    .toJson(QJsonDocument::Compact);
        auto sending = cloud::net::send(_session->network(), cloud::net::jsonRequest(url),
                                        cloud::net::Method::post, body);
        const cloud::net::HttpReply reply = co_await std::move(sending);
        // Turns a refusal into an exception, so the code under test sees a failed function call
        // instead of an empty success.
        if (reply.status != 200)
            throw std::runtime_error("accounts:delete answered " + std::to_string(reply.status));
        co_return QJsonValue();
    }

private:
    cloud::CloudConfig _config;
    // Borrowed from the fixture; the session has to live as long as a call may run.
    CloudSession* _session;
};

class SettingsEmulatorTest : public SettingsTest {
protected:
    // GTEST_SKIP returns from this function, so without both emulator hosts the fixture is not set
    // up and the test body does not run.
    void SetUp() override {
        const auto env = QProcessEnvironment::systemEnvironment();
        if (env.value(QStringLiteral("FIRESTORE_EMULATOR_HOST")).isEmpty() ||
            env.value(QStringLiteral("FIREBASE_AUTH_EMULATOR_HOST")).isEmpty())
            GTEST_SKIP() << "run through tests/scripts/settings_emulators.sh";
        SettingsTest::SetUp();
        services.pushLimit = std::chrono::seconds(20);
        services.cleanupLimit = std::chrono::seconds(20);
    }
    // Takes the configuration from the process environment, the same place where SetUp() looked
    // for the emulator hosts.
    cloud::CloudConfig cloudConfig() override {
        cloud::CloudConfig config;
        config.applyEnvironment(QProcessEnvironment::systemEnvironment());
        return config;
    }
    void makeFirestore() override {
        cloud::AuthClient* client = session->auth();
        // The client is given a function, not a token string, so it can ask for the current token
        // when it needs one. The captured pointer belongs to the session, which must outlive the
        // Firestore client.
        auto token = [client]() {
            return client->getIdToken();
        };
        firestore =
            std::make_unique<cloud::FirestoreClient>(cloudConfig(), session->network(), token);
    }
    // A random 32-digit id in the address keeps repeated runs against the same emulator from
    // colliding. The address is returned so that a test can try to sign in again later.
    QString registerFreshAccount() {
        const QString email = QStringLiteral("settings-") +
                              QUuid::createUuid().toString(QUuid::Id128) +
                              QStringLiteral("@example.com");
        test::waitFor(session->auth()->createUserWithEmailAndPassword(email, kPassword),
                      std::chrono::seconds(30));
        return email;
    }
    // Counts rows in the local database, not documents in the cloud.
    qint64 tasks() { return count(QStringLiteral("SELECT COUNT(*) FROM tasks")); }
};

TEST_F(SettingsEmulatorTest, AFullySynchronisedUserSignsOutAndTheDeviceIsEmptied) {
    registerFreshAccount();
    addTask(task(QStringLiteral("In the cloud")));
    // Pushes the task before signing out. The two assertions that follow are preconditions: the
    // sign-out text checked below is the one for a device with nothing left to upload.
    test::waitFor(engine->requestSync(true), std::chrono::seconds(120));
    ASSERT_EQ(engine->currentStatus().phase, SyncPhase::synced);
    ASSERT_TRUE(test::waitFor(engine->isFullySynced()));

    SettingsPage* page = showSettings();
    click(page->appBar()->actionButton());
    ASSERT_TRUE(find(currentTexts().logoutCloudDataInfo(), QAccessible::StaticText));
    clickButton(currentTexts().yes());
    // The dialog's answer starts work that goes over the network, so the test waits up to a minute
    // for the home frame before it looks at the emptied device.
    ASSERT_TRUE(eventually([&] { return topName() == QStringLiteral("homeFrame"); }, 60000));
    EXPECT_EQ(tasks(), 0);
    EXPECT_FALSE(session->auth()->currentUser().has_value());
    EXPECT_EQ(engine->currentStatus().phase, SyncPhase::needsSignIn);
    // The settings page is gone from the stack as well, leaving a single route.
    EXPECT_EQ(nav->count(), 1);
}

TEST_F(SettingsEmulatorTest, ADeletedAccountIsGoneAndTheDeviceIsEmptiedAndRestarted) {
    const QString email = registerFreshAccount();
    auto deleting = std::make_shared<EmulatorDeleteAccount>(cloudConfig(), session.get());
    // Replaced before the settings page is shown. The test keeps its own pointer to read the
    // recorded calls afterwards.
    services.callables = deleting;
    addTask(task(QStringLiteral("Mine")));
    showSettings();
    press(currentTexts().deleteYourAccount());
    auto* dialog = window->findChild<DeleteAccountDialog*>();
    ASSERT_NE(dialog, nullptr);
    // The box is ticked before pressing yes, as the user has to confirm the deletion explicitly.
    dialog->confirmBox()->setChecked(true);
    clickButton(currentTexts().yes());
    // The restart is the last step waited for; the checks of the device and the session come after
    // it.
    ASSERT_TRUE(eventually([&] { return restart->restarts == 1; }, 60000));
    EXPECT_EQ(deleting->calls, QStringList{QStringLiteral("deleteAccount")});
    EXPECT_EQ(tasks(), 0);
    EXPECT_FALSE(session->auth()->currentUser().has_value());
    // Signing in with the old credentials is the proof from the service's side. The code
    // user-not-found matters: a wrong-password answer would mean that the account still exists.
    try {
        test::waitFor(session->auth()->signInWithEmailAndPassword(email, kPassword),
                      std::chrono::seconds(30));
        ADD_FAILURE() << "the account still signs in";
    } catch (const cloud::AuthError& e) {
        EXPECT_EQ(e.code(), QStringLiteral("user-not-found"));
    }
}

}  // namespace
}  // namespace brevola::test

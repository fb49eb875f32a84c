// The whole road of the account step against the Authentication emulator that
// tests/scripts/signin_emulators.sh starts: the sign-in page driven from the keyboard,
// registration and sign-in with the service's own answers, the refresh token kept in the
// secret store, the reset mail, and the desktop Google sign-in (browser flow against the
// tests' own authorisation server, then the emulator's sign-in with the Google ID token);
// and the scope's callable functions against the Functions emulator.

#include "base/uuid.h"
#include "cloud/auth/auth_client.h"
#include "cloud/secrets/memory_secret_store.h"
#include "services/auth/cloud_session.h"
#include "services/collaboration/collaboration_session.h"
#include "tests/app/register/register_page_fixture.h"
#include "tests/app/register/test_authorization_server.h"
#include "tests/support/wait_until.h"
#include "views/register/forgot_password_sheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcessEnvironment>
#include <QPushButton>

#include <algorithm>

namespace brevola::test {
namespace {

class RegisterEmulatorTest : public RegisterPageTest {
protected:
    void SetUp() override {
        RegisterPageTest::SetUp();
        const auto env = QProcessEnvironment::systemEnvironment();
        if (env.value(QStringLiteral("FIREBASE_AUTH_EMULATOR_HOST")).isEmpty())
            GTEST_FAIL() << "run through tests/scripts/signin_emulators.sh: no emulator host set";
        config.applyEnvironment(env);
        config.oauthClientId = QStringLiteral("desktop-client.apps.example");
        config.oauthAuthorizationUrl = authServer.authorizationUrl().toString();
        config.oauthTokenUrl = authServer.tokenUrl().toString();
        ASSERT_EQ(config.problem(), QString());
        AppScope::Options options;
        session = std::make_shared<CloudSession>(config, secrets);
        options.cloud = session;
        options.platform.urlLauncher = browser;
        makeScope(std::move(options));
    }

    static QString uniqueEmail() {
        return QStringLiteral("u") + Uuid::v4() + QStringLiteral("@example.com");
    }
    // Moves the fake time on while the emulator answers, until the condition holds.
    bool settleUntil(const std::function<bool()>& done) {
        return test::waitUntil([&] {
            advance(50);
            return done();
        });
    }
    // No request of the session is still on its way (none is left behind when a test ends).
    bool requestsDone() const {
        const QList<QNetworkReply*> replies = session->network()->findChildren<QNetworkReply*>();
        return std::none_of(replies.cbegin(), replies.cend(),
                            [](const QNetworkReply* r) { return r->isRunning(); });
    }
    std::shared_ptr<CloudSession> session;
    // The emulator's out-of-band codes (the mails it would have sent).
    QJsonArray mailsSent() {
        QNetworkAccessManager network;
        const QUrl url(QStringLiteral("http://") +
                       QProcessEnvironment::systemEnvironment().value(
                           QStringLiteral("FIREBASE_AUTH_EMULATOR_HOST")) +
                       QStringLiteral("/emulator/v1/projects/") + config.projectId +
                       QStringLiteral("/oobCodes"));
        QNetworkReply* reply = network.get(QNetworkRequest(url));
        EXPECT_TRUE(test::waitUntil([&] { return reply->isFinished(); }));
        const QJsonArray codes = QJsonDocument::fromJson(reply->readAll())
                                     .object()
                                     .value(QStringLiteral("oobCodes"))
                                     .toArray();
        reply->deleteLater();
        return codes;
    }
    void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        type(text);
    }

    cloud::CloudConfig config;
    std::shared_ptr<cloud::MemorySecretStore> secrets =
        std::make_shared<cloud::MemorySecretStore>();
    TestAuthorizationServer authServer;
    std::shared_ptr<TestBrowser> browser = std::make_shared<TestBrowser>();
};

TEST_F(RegisterEmulatorTest, RegisterThenSignInFromTheKeyboardKeepsOnlyTheRefreshToken) {
    const S& s = currentTexts();
    const QString email = uniqueEmail();
    Register* page = openRegister(true);
    window->activateWindow();
    ASSERT_EQ(focused(), page->emailField());
    type(QStringLiteral("  ") + email + QStringLiteral(" "));
    key(Qt::Key_Tab);
    type(QStringLiteral("secret1"));
    ASSERT_TRUE(tabTo(s.register_()));
    key(Qt::Key_Space);
    ASSERT_TRUE(settleUntil([&] { return closing->closed; }));
    ASSERT_TRUE(closing->result);
    EXPECT_TRUE(closing->result->toBool());
    ASSERT_TRUE(scope->auth()->currentUser());
    EXPECT_EQ(scope->auth()->currentUser()->email, email);  // sent without the blanks
    // The session is kept under the project's entry: the refresh token, never the password.
    const std::optional<QString> kept = test::waitFor(secrets->read(scope->auth()->secretKey()));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->contains(QStringLiteral("refreshToken")));
    EXPECT_FALSE(kept->contains(QStringLiteral("secret1")));
    EXPECT_EQ(*syncRuns, 1);

    // Signed out, a wrong password is refused with the service's answer; the right one passes.
    test::waitFor(scope->auth()->signOut());
    page = openRegister(true);
    window->activateWindow();
    typeInto(page->emailField(), email);
    typeInto(page->passwordField(), QStringLiteral("secret2"));
    key(Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return !snackTitle().isEmpty(); }));
    EXPECT_EQ(snackTitle(), s.authenticationFailed());
    EXPECT_EQ(snackMessage(), QStringLiteral("Incorrect email or password."));
    EXPECT_FALSE(scope->auth()->currentUser());
    typeInto(page->passwordField(), QStringLiteral("secret1"));
    key(Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return closing->closed; }));
    EXPECT_TRUE(closing->result && closing->result->toBool());
    EXPECT_EQ(scope->auth()->currentUser()->email, email);
}

// The scope's callable functions reach the project's functions (the test functions the
// Functions emulator serves) as the signed-in user: the shared items' receiver lookup
// answers for each address.
TEST_F(RegisterEmulatorTest, TheReceiverLookupAsksTheCallableAsTheSignedInUser) {
    test::waitFor(
        scope->auth()->createUserWithEmailAndPassword(uniqueEmail(), QStringLiteral("secret1")));
    const std::shared_ptr<ReceiverLookup> lookup =
        CollaborationSession::fromScope(scope.get())->lookup;
    EXPECT_EQ(test::waitFor(lookup->check(QStringLiteral("known@example.com"))),
              ReceiverLookupResult::found);
    EXPECT_EQ(test::waitFor(lookup->check(QStringLiteral("nobody@example.com"))),
              ReceiverLookupResult::notFound);
}

TEST_F(RegisterEmulatorTest, RegisteringATakenAddressSaysSo) {
    const QString email = uniqueEmail();
    test::waitFor(scope->auth()->createUserWithEmailAndPassword(email, QStringLiteral("secret1")));
    test::waitFor(scope->auth()->signOut());
    Register* page = openRegister(false);
    typeInto(page->emailField(), email);
    typeInto(page->passwordField(), QStringLiteral("secret1"));
    page->registerButton()->click();
    ASSERT_TRUE(settleUntil([&] { return !snackTitle().isEmpty(); }));
    EXPECT_EQ(snackMessage(), currentTexts().emailAlreadyInUse());
    EXPECT_FALSE(closing->closed);
}

TEST_F(RegisterEmulatorTest, TheResetMailGoesOutTrimmedAndAnUnknownAddressLooksTheSame) {
    const QString known = uniqueEmail();
    test::waitFor(scope->auth()->createUserWithEmailAndPassword(known, QStringLiteral("secret1")));
    test::waitFor(scope->auth()->signOut());
    for (const QString& address : {known, uniqueEmail()}) {
        Register* page = openRegister(true);
        window->activateWindow();
        page->forgotPasswordButton()->click();
        settle();
        auto* sheet = window->findChild<ForgotPasswordSheet*>();
        ASSERT_TRUE(sheet);
        const qsizetype before = mailsSent().size();
        type(QStringLiteral(" ") + address + QStringLiteral(" "));
        key(Qt::Key_Return);
        advance(1200);
        // The known address gets its mail; either way the answer comes and nothing shows.
        if (address == known) {
            ASSERT_TRUE(settleUntil([&] { return mailsSent().size() > before; }));
        }
        ASSERT_TRUE(settleUntil([&] { return requestsDone(); }));
        for (int i = 0; i < 20; ++i) advance(50);
        EXPECT_TRUE(snackTitle().isEmpty()) << address.toStdString();
        page->backButton()->click();
        settle();
    }
    int resets = 0;
    for (const QJsonValue& mail : mailsSent()) {
        const QJsonObject o = mail.toObject();
        if (o.value(QStringLiteral("email")).toString() == known &&
            o.value(QStringLiteral("requestType")).toString() == QLatin1String("PASSWORD_RESET"))
            ++resets;
    }
    EXPECT_EQ(resets, 1);
}

TEST_F(RegisterEmulatorTest, GoogleSignInRunsTheBrowserFlowThenSignsInWithTheIdToken) {
    // The emulator reads the Google ID token's claims without checking a signature.
    const QString email = uniqueEmail();
    const QJsonObject claims{{QStringLiteral("sub"), Uuid::v4()},
                             {QStringLiteral("email"), email},
                             {QStringLiteral("email_verified"), true},
                             {QStringLiteral("name"), QStringLiteral("Ada Example")}};
    authServer.idToken = QStringLiteral("eyJhbGciOiJub25lIn0.") +
                         QString::fromLatin1(QJsonDocument(claims)
                                                 .toJson(QJsonDocument::Compact)
                                                 .toBase64(QByteArray::Base64UrlEncoding |
                                                           QByteArray::OmitTrailingEquals)) +
                         QLatin1Char('.');
    openRegister(true);
    window->activateWindow();
    ASSERT_TRUE(tabTo(currentTexts().signInGoogle()));
    key(Qt::Key_Space);
    ASSERT_TRUE(settleUntil([&] { return closing->closed; }));
    EXPECT_TRUE(closing->result && closing->result->toBool());
    ASSERT_EQ(browser->opened.size(), 1);
    EXPECT_EQ(browser->opened[0].host(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(scope->auth()->currentUser());
    EXPECT_EQ(scope->auth()->currentUser()->email, email);
    EXPECT_EQ(scope->auth()->currentUser()->displayName, QStringLiteral("Ada Example"));
    EXPECT_FALSE(authServer.tokenForm.hasQueryItem(QStringLiteral("client_secret")));
}

TEST_F(RegisterEmulatorTest, ARefusedGoogleCredentialShowsTheFailureAndStays) {
    authServer.idToken = QStringLiteral("not-a-token");
    Register* page = openRegister(true);
    page->googleButton()->click();
    ASSERT_TRUE(settleUntil([&] { return !snackTitle().isEmpty(); }));
    EXPECT_EQ(snackTitle(), currentTexts().googleSignInFailed());
    EXPECT_FALSE(scope->auth()->currentUser());
    EXPECT_FALSE(closing->closed);
}

}  // namespace
}  // namespace brevola::test

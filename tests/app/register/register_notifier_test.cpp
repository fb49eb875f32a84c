// The sign-in notifier with a recording page context: the credential check, the texts of the
// service's codes, and the after-sign-in work with its limits on the fake scheduler.

#include "cloud/auth/auth_client.h"
#include "cloud/secrets/memory_secret_store.h"
#include "tests/app/register/register_fixture.h"
#include "tests/cloud/local_http_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

namespace brevola::test {
namespace {

// Both values are judged trimmed, and the address comes first: with both empty, only the address's
// snackbar shows. An address needs nothing more than an at sign, and a password needs six
// characters left after trimming.
TEST_F(RegisterTest, TheCredentialCheckLetsOnlyAnAddressWithAtAndSixCharactersThrough) {
    const S& s = currentTexts();
    struct Case {
        QString email;
        QString password;
        QString title;  // the one snackbar's title
    };
    // Without a cloud configuration an accepted pair fails at the service, so its snackbar
    // tells the check passed.
    const QString passed = s.authenticationFailed();
    // " abcde " is seven characters as typed but five once trimmed, so it is refused, while "
    // abcdef" keeps six and passes. Six spaces trim to nothing and are refused too. Keep an
    // accepted pair as the last row, because the message check after the loop reads the error that
    // row leaves.
    const Case cases[] = {
        {QStringLiteral("  ada@example.com "), QStringLiteral("secret"), passed},
        {QStringLiteral("@"), QStringLiteral("secret"), passed},
        {QStringLiteral("ada.example.com"), QStringLiteral("secret"), s.invalidEmailTitle()},
        {QStringLiteral("   "), QStringLiteral("secret"), s.invalidEmailTitle()},
        {QString(), QString(), s.invalidEmailTitle()},
        {QStringLiteral("a@b"), QStringLiteral("      "), s.invalidPasswordTitle()},
        {QStringLiteral("a@b"), QStringLiteral(" abcde "), s.invalidPasswordTitle()},
        {QStringLiteral("a@b"), QStringLiteral(" abcdef"), passed},
    };
    RegisterNotifier notifier(options());
    for (const Case& c : cases) {
        // One context serves the whole table. Emptying its list first makes the size check below
        // mean one snackbar for this pair, not a sum over the earlier ones.
        context->errors.clear();
        test::waitFor(notifier.signInWithEmailAndPassword(context, c.email, false, c.password));
        ASSERT_EQ(context->errors.size(), 1) << c.email.toStdString();
        EXPECT_EQ(context->errors[0].first, c.title)
            << c.email.toStdString() << "/" << c.password.toStdString();
    }
    // What remains here comes from the last row, " abcdef", which passed the check and failed at
    // the service. Its message shows that the failure was the absent configuration and not another
    // error under the same title.
    EXPECT_EQ(context->errors[0].second, s.signInNotEnabled());
    EXPECT_TRUE(context->leaves.isEmpty());
}

// Several codes share one text, so that a wrong password and an unknown user read the same on the
// page. "Invalid-Email" differs from a known code only in its capitals and still gets the general
// text, as an unknown code does.
TEST_F(RegisterTest, ServiceCodesGiveTheirTextsComparedExactly) {
    const S& s = currentTexts();
    const std::pair<const char*, QString> cases[] = {
        {"operation-not-allowed", s.signInNotEnabled()},
        {"account-exists-with-different-credential", s.accountExistsDifferentCredential()},
        {"invalid-credential", s.wrongEmailOrPassword()},
        {"wrong-password", s.wrongEmailOrPassword()},
        {"user-not-found", s.wrongEmailOrPassword()},
        {"INVALID_LOGIN_CREDENTIALS", s.wrongEmailOrPassword()},
        {"invalid-email", s.invalidEmailMessage()},
        {"email-already-in-use", s.emailAlreadyInUse()},
        {"weak-password", s.weakPassword()},
        {"too-many-requests", s.tooManyRequests()},
        {"network-request-failed", s.networkErrorCheckConnection()},
        {"user-disabled", s.accountDisabled()},
        {"Invalid-Email", s.authenticationFailed()},
        {"internal-error", s.authenticationFailed()},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(RegisterNotifier::authErrorMessage(QLatin1String(code)), text) << code;
    // The table compares one text getter with another and would still pass if the English wording
    // changed, so this line pins the words themselves.
    EXPECT_EQ(RegisterNotifier::authErrorMessage(QStringLiteral("INVALID_LOGIN_CREDENTIALS")),
              QStringLiteral("Incorrect email or password."));
}

TEST_F(RegisterTest, TheAddressGoesTrimmedAndThePasswordAsTypedAndARefusalShowsItsText) {
    LocalHttpServer service;
    // The replies are listed in the order of the two calls below: the sign-in meets INVALID_EMAIL
    // and the sign-up meets EMAIL_EXISTS.
    service.reply({400, R"({"error":{"code":400,"message":"INVALID_EMAIL"}})"});
    service.reply({400, R"({"error":{"code":400,"message":"EMAIL_EXISTS"}})"});
    cloud::CloudConfig config;
    config.projectId = QStringLiteral("demo-brevola");
    config.apiKey = QStringLiteral("k");
    config.identityToolkitUrl = service.url() + QStringLiteral("/v1");
    QNetworkAccessManager network;
    cloud::AuthClient auth(config, &network, std::make_shared<cloud::MemorySecretStore>());
    auto o = options();
    // The notifier gets a plain pointer, so auth is declared before it and is destroyed after it.
    o.auth = &auth;
    RegisterNotifier notifier(std::move(o));

    // " @ " gets past the page's own check because an at sign is left after trimming, so the
    // refusal has to come from the service. The outer spaces of the password are part of it and
    // must arrive unchanged.
    test::waitFor(notifier.signInWithEmailAndPassword(context, QStringLiteral(" @ "), false,
                                                      QStringLiteral(" pass word ")));
    test::waitFor(notifier.createUserWithEmailAndPassword(
        context, QStringLiteral("ada@example.com"), false, QStringLiteral("secret")));
    // This stops the test if a request is missing, since the lines below index into the list.
    ASSERT_EQ(service.requests().size(), 2);
    const QJsonObject sent = QJsonDocument::fromJson(service.requests()[0].body).object();
    EXPECT_TRUE(service.requests()[0].path.contains("accounts:signInWithPassword"));
    EXPECT_EQ(sent.value(QStringLiteral("email")).toString(), QStringLiteral("@"));
    EXPECT_EQ(sent.value(QStringLiteral("password")).toString(), QStringLiteral(" pass word "));
    EXPECT_TRUE(service.requests()[1].path.contains("accounts:signUp"));
    const S& s = currentTexts();
    ASSERT_EQ(context->errors.size(), 2);
    EXPECT_EQ(context->errors[0],
              std::make_pair(s.authenticationFailed(),
                             QStringLiteral("Please enter a valid email address.")));
    EXPECT_EQ(context->errors[1], std::make_pair(s.authenticationFailed(), s.emailAlreadyInUse()));
    EXPECT_FALSE(notifier.state().gettingBackUp);
    EXPECT_TRUE(context->leaves.isEmpty());
}

TEST_F(RegisterTest, AGuestIsStoredAtOnceThenTheLoaderSyncAndDeparture) {
    RegisterNotifier notifier(options());
    QList<bool> loader;
    // Records the flag at each change, so the final comparison also catches an extra notification
    // or a loader that flickers, which reading the state at the end would miss.
    QObject::connect(&notifier, &Notifier::changed, &notifier,
                     [&] { loader.append(notifier.state().gettingBackUp); });
    // The task is finished while the loader is still on: the remaining work waits on the fake
    // scheduler and moves only through advance().
    test::waitFor(notifier.continueAsGuest(context, true));
    EXPECT_TRUE(prefs->isGuest());
    EXPECT_TRUE(notifier.state().gettingBackUp);
    advance(199);
    EXPECT_EQ(*syncRuns, 0);  // the loader shows at least 200 ms before the sync is asked
    advance(1);
    EXPECT_EQ(*syncRuns, 1);
    EXPECT_TRUE(context->leaves.isEmpty());
    // The run lasts the fixture's default of 1000 ms, so the departure comes 1200 ms after the
    // guest's choice.
    advance(1000);
    EXPECT_EQ(context->leaves, QList<bool>{true});
    EXPECT_EQ(loader, (QList<bool>{true, false}));
}

TEST_F(RegisterTest, ASynchronisationOverTwentySecondsIsLeftToRunInTheBackground) {
    // Must be set before options(), which copies the duration into the sync callback.
    syncTakes = std::chrono::seconds(60);
    RegisterNotifier notifier(options());
    test::waitFor(notifier.continueAsGuest(context, false));
    advance(200);
    // The limit counts from the start of the run, not from the guest's choice: 200 + 19,999 ms is
    // one millisecond short of it.
    advance(19'999);
    EXPECT_TRUE(context->leaves.isEmpty());
    EXPECT_TRUE(notifier.state().gettingBackUp);
    advance(1);
    EXPECT_EQ(context->leaves, QList<bool>{false});
    EXPECT_FALSE(notifier.state().gettingBackUp);
    // The clock reaches 200 + 19,999 + 1 + 40,000 = 60,200 ms, exactly where the 60 second run
    // begun at 200 ms ends. Its late end must not start another run.
    advance(40'000);  // the run ends by itself later
    EXPECT_EQ(*syncRuns, 1);
}

TEST_F(RegisterTest, APageClosedDuringTheWaitGetsNoSynchronisationAndNoDeparture) {
    RegisterNotifier notifier(options());
    test::waitFor(notifier.continueAsGuest(context, true));
    // Closed inside the 200 ms wait, so the notifier has to ask mounted() again after the wait and
    // not rely on an earlier answer.
    context->isMounted = false;
    advance(200);
    advance(30'000);
    EXPECT_EQ(*syncRuns, 0);
    EXPECT_TRUE(context->leaves.isEmpty());
    // The flag is cleared even with the page gone. The notifier outlives a page, and a flag left
    // on would show the loader on the next one.
    EXPECT_FALSE(notifier.state().gettingBackUp);
}

}  // namespace
}  // namespace brevola::test

namespace brevola::test {
namespace {

TEST_F(RegisterTest, WithNoUserYetTheFirstUserOfTheStateStreamGoesOnToThePageChange) {
    cloud::CloudConfig config;
    config.projectId = QStringLiteral("demo-brevola");
    config.apiKey = QStringLiteral("k");
    QNetworkAccessManager network;
    cloud::AuthClient auth(config, &network, std::make_shared<cloud::MemorySecretStore>());
    auto o = options();
    o.auth = &auth;
    RegisterNotifier notifier(std::move(o));
    // With nobody signed in, initAuth only subscribes and returns, and the loader stays off.
    test::waitFor(notifier.initAuth(context, true));
    EXPECT_FALSE(notifier.state().gettingBackUp);
    Q_EMIT auth.authStateChanged(std::nullopt);  // nothing yet
    EXPECT_FALSE(notifier.state().user);
    cloud::AuthUser ada;
    ada.uid = QStringLiteral("uid-1");
    ada.email = QStringLiteral("a@b.c");
    // Emitting the signal by hand stands for a sign-in at the service. The state is read straight
    // after it, without turning the loop, so the user and the loader must be set within the signal
    // itself.
    Q_EMIT auth.authStateChanged(ada);
    EXPECT_EQ(notifier.state().user, ada);
    EXPECT_TRUE(notifier.state().gettingBackUp);
    advance(200);
    advance(1000);
    EXPECT_EQ(context->leaves, QList<bool>{true});
    // A second initAuth replaces the subscription: one event, one departure.
    test::waitFor(notifier.initAuth(context, false));
    Q_EMIT auth.authStateChanged(ada);
    advance(1200);
    // The added false is the second call's own popOnSuccess. A surviving first subscription would
    // have used its true.
    EXPECT_EQ(context->leaves, (QList<bool>{true, false}));
}

}  // namespace
}  // namespace brevola::test

// The desktop Google sign-in's browser flow against an authorisation server of the test's
// own: PKCE and state on the way out, both checked on the way back, the code traded only with
// its verifier, no secret unless one is configured, the 300-second limit on the scheduler.

#include "services/auth/desktop_google_sign_in.h"
#include "services/auth/loopback_answer_server.h"
#include "services/auth/pkce.h"
#include "support/fake_scheduler_fixture.h"
#include "support/wait_for.h"
#include "support/wait_until.h"
#include "tests/app/register/test_authorization_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace brevola::test {
namespace {

// Runs the whole sign-in flow in one process: a test browser opens the consent address, a test
// authorisation server answers it, and the flow trades the code it receives for tokens. The tests
// set the server's or browser's behaviour first, start the flow, then read what both recorded.
// Server and browser live for one test, so several flows within a test add to the same records and
// counters. One test talks to the loopback listener directly, and another replaces the scheduler
// to reach the time limit.
class GoogleFlowTest : public ::testing::Test {
protected:
    // Builds fresh options on each call, so a test can spoil one copy without affecting the next
    // flow. An empty secret means that none is configured.
    DesktopGoogleSignIn::Options options(QString secret = {}) {
        DesktopGoogleSignIn::Options o;
        o.client.clientId = QStringLiteral("client-1.apps.example");
        o.client.clientSecret = std::move(secret);
        o.client.authorizationUrl = server.authorizationUrl();
        o.client.tokenUrl = server.tokenUrl();
        o.client.scopes = {QStringLiteral("openid"), QStringLiteral("email"),
                           QStringLiteral("profile")};
        // Shared with the fixture, which is how a test can read the opened addresses and the last
        // page after the flow has ended.
        o.launcher = browser;
        return o;
    }
    // The code of the failure the flow ends with, or "" when it gave something.
    QString failureOf(DesktopGoogleSignIn::Options o) {
        // Only `OAuthError` is turned into a code; any other exception leaves the helper and fails
        // the test. A flow that ends without a credential also yields "", just like a successful
        // one.
        try {
            test::waitFor(DesktopGoogleSignIn::credential(std::move(o)));
        } catch (const OAuthError& error) {
            return error.code();
        }
        return QString();
    }

    TestAuthorizationServer server;
    std::shared_ptr<TestBrowser> browser = std::make_shared<TestBrowser>();
};

TEST(Pkce, TheChallengeIsTheUnpaddedBase64UrlOfTheVerifiersSha256) {
    // The example pair of the PKCE specification (RFC 7636, appendix B).
    EXPECT_EQ(pkceChallenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    const PkcePair a = makePkcePair();
    const PkcePair b = makePkcePair();
    // 43 characters is what 32 bytes take in unpadded base64url: 256 bits at 6 per character,
    // rounded up.
    EXPECT_EQ(a.verifier.size(), 43);
    EXPECT_NE(a.verifier, b.verifier);
    EXPECT_NE(makeOAuthState(), makeOAuthState());
}

TEST_F(GoogleFlowTest, ConsentGivesBothTokensThroughACodeTradedWithItsVerifier) {
    // The flow hands the ID token on as it came, so a text that is no real token is enough here.
    server.idToken = QStringLiteral("header.claims.signature");
    const std::optional<cloud::GoogleCredential> credential =
        test::waitFor(DesktopGoogleSignIn::credential(options()));
    ASSERT_TRUE(credential);
    EXPECT_EQ(credential->idToken, QStringLiteral("header.claims.signature"));
    EXPECT_EQ(credential->accessToken, QStringLiteral("access-token-1"));

    // The consent page opened outside the program, with the proof and a state value.
    ASSERT_EQ(browser->opened.size(), 1);
    const QUrlQuery& asked = server.authorizeQuery;
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
    // Full decoding turns the escaped separators back into spaces; the redirect address below
    // needs it too, to be parsed as a URL.
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
              QStringLiteral("openid email profile"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("code_challenge_method")),
              QStringLiteral("S256"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("state")).size(), 43);
    const QUrl redirect(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    EXPECT_EQ(redirect.host(), QStringLiteral("127.0.0.1"));
    // `QUrl::port()` gives -1 when an address names no port, so this requires an explicit one.
    EXPECT_GT(redirect.port(), 0);
    // No secret went out: none is configured.
    EXPECT_FALSE(server.tokenForm.hasQueryItem(QStringLiteral("client_secret")));
    // The browser was told it can go back to the program, and the loopback port is closed.
    ASSERT_TRUE(test::waitUntil([&] { return browser->lastStatus != 0; }));
    // The credential can arrive before the browser has its page, which is why the wait above looks
    // for a status other than 0.
    EXPECT_EQ(browser->lastStatus, 200);
    EXPECT_TRUE(browser->lastPage.contains("You are signed in"));
    QNetworkAccessManager network;
    // Asks the same redirect address again; a refused connection shows that nothing listens there
    // after the flow.
    QNetworkReply* late = network.get(QNetworkRequest(redirect));
    ASSERT_TRUE(test::waitUntil([&] { return late->isFinished(); }));
    EXPECT_EQ(late->error(), QNetworkReply::ConnectionRefusedError);
    late->deleteLater();
}

TEST_F(GoogleFlowTest, AConfiguredSecretGoesOnlyToTheTokenEndpoint) {
    ASSERT_TRUE(test::waitFor(DesktopGoogleSignIn::credential(options(QStringLiteral("s3")))));
    EXPECT_EQ(server.tokenForm.queryItemValue(QStringLiteral("client_secret")),
              QStringLiteral("s3"));
    // The authorisation query travels through the browser's address, where a secret would be
    // visible.
    EXPECT_FALSE(server.authorizeQuery.hasQueryItem(QStringLiteral("client_secret")));
}

TEST_F(GoogleFlowTest, AnAnswerThatDoesNotFitTheRequestEndsTheFlowWithoutATokenRequest) {
    struct Case {
        TestAuthorizationServer::Consent consent;
        const char* code;
    };
    // The first case returns an error instead of a code, the second a state that differs from the
    // one sent. Each must end with its own failure code.
    for (const Case c : {Case{TestAuthorizationServer::Consent::refuse, "access_denied"},
                         Case{TestAuthorizationServer::Consent::wrongState, "state_mismatch"}}) {
        server.consent = c.consent;
        EXPECT_EQ(failureOf(options()), QLatin1String(c.code));
    }
    // Read after the loop because the counter covers both flows; neither answer may lead to a
    // trade.
    EXPECT_EQ(server.tokenRequests, 0);
}

// The failures share one server and one browser, so each switch is reset before the next step;
// otherwise an earlier refusal would hide the later code.
TEST_F(GoogleFlowTest, ARefusedTokenRequestAndAMissingBrowserOrClientFail) {
    server.refuseToken = true;
    EXPECT_EQ(failureOf(options()), QStringLiteral("invalid_grant"));
    server.refuseToken = false;
    // Drops the opening made by the refused token flow, so that the count at the end starts here.
    browser->opened.clear();
    browser->refuse = true;
    EXPECT_EQ(failureOf(options()), QStringLiteral("browser_unavailable"));
    browser->refuse = false;
    auto unconfigured = options();
    unconfigured.client.clientId.clear();
    EXPECT_EQ(failureOf(unconfigured), QStringLiteral("not_configured"));
    auto plain = options();
    plain.client.tokenUrl = QUrl(QStringLiteral("http://oauth.example/token"));
    EXPECT_EQ(failureOf(plain), QStringLiteral("insecure_endpoint"));
    // The missing client id and the plain http token address must both fail before a browser is
    // opened: 1 + 0 + 0 openings.
    EXPECT_TRUE(browser->opened.size() == 1);  // only the refused opening
}

TEST_F(GoogleFlowTest, ALoopbackRequestElsewhereLeavesTheFlowWaiting) {
    LoopbackAnswerServer answers(QStringLiteral("the-state"));
    ASSERT_TRUE(answers.listen());
    QNetworkAccessManager network;
    // Returns the HTTP status, or 0 when the request got no HTTP answer at all.
    auto get = [&](const QString& pathAndQuery) {
        QNetworkReply* reply = network.get(QNetworkRequest(
            QUrl(QStringLiteral("http://127.0.0.1:%1").arg(answers.port()) + pathAndQuery)));
        EXPECT_TRUE(test::waitUntil([&] { return reply->isFinished(); }));
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    };
    // Browsers request this icon on their own, so such a request must not use up the single answer
    // the flow is waiting for.
    EXPECT_EQ(get(QStringLiteral("/favicon.ico")), 404);
    EXPECT_FALSE(answers.hasEnded());
    EXPECT_EQ(get(QStringLiteral("/?code=c&state=the-state")), 200);
    EXPECT_EQ(answers.answer().kind, LoopbackAnswer::Kind::code);
    EXPECT_EQ(answers.answer().code, QStringLiteral("c"));
}

TEST_F(GoogleFlowTest, AfterThreeHundredSecondsWithoutConsentItGivesNone) {
    // Installed before the flow starts, so that the flow's limit is counted on the fake clock.
    ScopedFakeScheduler time;
    server.consent = TestAuthorizationServer::Consent::ignore;  // the user never chooses
    using Outcome = async::detail::Outcome<std::optional<cloud::GoogleCredential>>;
    std::optional<Outcome> result;
    auto running = DesktopGoogleSignIn::credential(options());
    auto done = [&](Outcome outcome) {
        result = std::move(outcome);
    };
    // Starts the flow without blocking; `waitFor` would hold the test here, and the clock could
    // not be moved.
    async::detail::awaitInto(std::move(running), std::move(done));
    ASSERT_TRUE(test::waitUntil([&] { return browser->lastStatus == 200; }));
    // The browser already has the consent page, so the flow is waiting for an answer. 299 seconds
    // must leave it waiting, and one more reaches 300.
    time.advance(std::chrono::seconds(299));
    QCoreApplication::processEvents();
    EXPECT_FALSE(result);
    time.advance(std::chrono::seconds(1));
    ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }));
    // Running out of time is not a failure: the outcome has no error and does hold a value, but
    // the optional inside that value is empty.
    EXPECT_FALSE(result->error);
    ASSERT_TRUE(result->value);
    EXPECT_FALSE(*result->value);
    EXPECT_EQ(server.tokenRequests, 0);
}

}  // namespace
}  // namespace brevola::test

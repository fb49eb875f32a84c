/*
 * Runs AuthClient against the Authentication emulator, from sign-up and sign-in through refusals,
 * token refresh, restored sessions and password mails to Google credentials. The tests make
 * accounts under unique addresses, so they do not meet each other's data on the shared emulator.
 * They compare what a call returns with currentUser() and the authStateChanged signal, which have
 * to agree. A session passes from one client to the next through a shared MemorySecretStore, and
 * token requests are counted from the paths RecordingNetwork notes.
 */
#include "cloud/emulator/emulator_fixture.h"

#include "base/clock.h"
#include "support/fake_clock_fixture.h"
#include "support/wait_until.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace brevola::test {
namespace {

using cloud::AuthUser;

class AuthEmulatorTest : public EmulatorTest {
protected:
    // A call of the emulator's own REST API, for what the client does not offer.
    QJsonDocument emulatorCall(const QString& method, const QString& path,
                               const QJsonObject& body = {}) {
        const QString host = QProcessEnvironment::systemEnvironment().value(
            QStringLiteral("FIREBASE_AUTH_EMULATOR_HOST"));
        QNetworkRequest request(QUrl(QStringLiteral("http://") + host + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        // The emulator takes this bearer value as its administrator, so the helper can delete
        // accounts and list codes with no user signed in.
        request.setRawHeader("Authorization", "Bearer owner");
        // A method other than GET goes out as a POST, and body is used only then.
        QNetworkReply* reply = method == QLatin1String("GET")
                                   ? network.get(request)
                                   : network.post(request, QJsonDocument(body).toJson());
        // Waiting here lets the helper return the body directly. A failed call returns as well,
        // with whatever JSON came back, or an empty document if it was not JSON.
        waitUntil([reply] { return reply->isFinished(); });
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        return doc;
    }
};

TEST_F(AuthEmulatorTest, SignUpThenSignInGivesTheSameAccountAndTellsTheState) {
    const QString email = uniqueEmail();
    auto auth = newAuth();
    // Attached before the sign-up, so the counts cover everything: one signal for signing up, a
    // second for signing out. The signal carries an empty optional when nobody is signed in.
    QSignalSpy states(auth.get(), &cloud::AuthClient::authStateChanged);

    const AuthUser created =
        test::waitFor(auth->createUserWithEmailAndPassword(email, QStringLiteral(" pass word ")));
    EXPECT_FALSE(created.uid.isEmpty());
    EXPECT_EQ(created.email, email);
    ASSERT_EQ(states.count(), 1);
    EXPECT_EQ(states[0][0].value<std::optional<AuthUser>>()->uid, created.uid);

    test::waitFor(auth->signOut());
    EXPECT_FALSE(auth->currentUser());
    ASSERT_EQ(states.count(), 2);
    EXPECT_FALSE(states[1][0].value<std::optional<AuthUser>>());

    // The password is sent exactly as typed, blanks included.
    const AuthUser again =
        test::waitFor(auth->signInWithEmailAndPassword(email, QStringLiteral(" pass word ")));
    EXPECT_EQ(again.uid, created.uid);
    EXPECT_EQ(auth->currentUser()->uid, created.uid);

    // The token names the user (an unsigned JWT on the emulator).
    const QString token = test::waitFor(auth->getIdToken());
    // The parts of a JWT are separated by dots; section 1 is the second part, the claims, in
    // URL-safe base64.
    const QByteArray payload = QByteArray::fromBase64(
        token.section(QLatin1Char('.'), 1, 1).toLatin1(), QByteArray::Base64UrlEncoding);
    EXPECT_EQ(QJsonDocument::fromJson(payload).object().value(QStringLiteral("user_id")).toString(),
              created.uid);
}

TEST_F(AuthEmulatorTest, RefusalsCarryTheCodesTheSignInPageKnows) {
    const EmulatorUser existing = signUp();
    auto auth = newAuth();
    struct Case {
        const char* name;
        bool signUp;
        QString email;
        QString password;
        QStringList codes;  // what the service may answer for this case
    };
    // The first two cases accept either of two codes, because the service can be set up to answer
    // invalid-credential for both and so not tell whether an address has an account.
    const QList<Case> cases = {
        {"unknown address",
         false,
         uniqueEmail(),
         QStringLiteral("secret-123"),
         {QStringLiteral("user-not-found"), QStringLiteral("invalid-credential")}},
        {"wrong password",
         false,
         existing.email,
         QStringLiteral("not-it-123"),
         {QStringLiteral("wrong-password"), QStringLiteral("invalid-credential")}},
        {"address taken",
         true,
         existing.email,
         QStringLiteral("secret-123"),
         {QStringLiteral("email-already-in-use")}},
        {"weak password",
         true,
         uniqueEmail(),
         QStringLiteral("12"),
         {QStringLiteral("weak-password")}},
        {"no address",
         true,
         QStringLiteral("@"),
         QStringLiteral("secret-123"),
         {QStringLiteral("invalid-email")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One client runs all the cases in turn, so each refusal must leave nobody signed in, or
        // the next case would start from a different state.
        const QString code =
            c.signUp ? failureCode(auth->createUserWithEmailAndPassword(c.email, c.password))
                     : failureCode(auth->signInWithEmailAndPassword(c.email, c.password));
        EXPECT_TRUE(c.codes.contains(code)) << code.toStdString();
        EXPECT_FALSE(auth->currentUser());
    }
}

TEST_F(AuthEmulatorTest, ANearlyExpiredTokenIsRefreshedOnceForConcurrentCallers) {
    // Has to exist before the sign-up, so that the token's lifetime and the later advance are
    // measured on the same clock.
    ScopedFakeClock clock;
    EmulatorUser user = signUp();
    const QString first = test::waitFor(user.auth->getIdToken());
    // The token that came with the sign-up is still fresh, so handing it out makes no refresh
    // call.
    EXPECT_FALSE(network.paths.join(QLatin1Char(' ')).contains(QLatin1String("/token")));

    // 56 minutes on, the hour-long token is within five minutes of its end.
    clock.advance(std::chrono::minutes(56));
    // Both calls are started before either is waited for, so the second arrives while the first
    // one's refresh is under way. Equal tokens and a single token request show that they shared
    // it.
    auto a = user.auth->getIdToken();
    auto b = user.auth->getIdToken();
    const QString tokenA = test::waitFor(std::move(a));
    const QString tokenB = test::waitFor(std::move(b));
    EXPECT_EQ(tokenA, tokenB);
    // Only paths are recorded, without the host. The filter can still match the service's host
    // name because the emulator's addresses carry it inside the path.
    EXPECT_EQ(network.paths.filter(QStringLiteral("securetoken.googleapis.com/v1/token")).size(),
              1);

    // The refreshed token is good for another hour.
    test::waitFor(user.auth->getIdToken());
    EXPECT_EQ(network.paths.filter(QStringLiteral("securetoken.googleapis.com/v1/token")).size(),
              1);
    // The argument true asks for a new token although the present one is fresh, which takes the
    // count from 1 to 2.
    test::waitFor(user.auth->getIdToken(true));
    EXPECT_EQ(network.paths.filter(QStringLiteral("securetoken.googleapis.com/v1/token")).size(),
              2);
}

TEST_F(AuthEmulatorTest, ASessionSurvivesARestartThroughTheSecretStoreUntilSignOut) {
    // The store outlives the clients' own state: a new AuthClient given the same one acts as the
    // app after a restart. Without an argument, newAuth() would make an empty store each time.
    auto secrets = std::make_shared<cloud::MemorySecretStore>();
    auto first = newAuth(secrets);
    const AuthUser user = test::waitFor(
        first->createUserWithEmailAndPassword(uniqueEmail(), QStringLiteral("secret-123")));
    ASSERT_EQ(secrets->entries().size(), 1);
    // The short-lived ID token is not part of what is saved, so the restarted client has to obtain
    // one itself, as the getIdToken call below does.
    EXPECT_FALSE(secrets->entries().begin()->contains(QStringLiteral("idToken")));

    auto restarted = newAuth(secrets);
    EXPECT_TRUE(test::waitFor(restarted->restoreSession()));
    EXPECT_EQ(restarted->currentUser(), user);
    EXPECT_FALSE(test::waitFor(restarted->getIdToken()).isEmpty());
    EXPECT_EQ(test::waitFor(restarted->reload()).uid, user.uid);

    test::waitFor(restarted->signOut());
    // Signing out empties the store. The third client then finds nothing to restore, and
    // restoreSession answers false instead of throwing.
    EXPECT_TRUE(secrets->entries().isEmpty());
    auto third = newAuth(secrets);
    EXPECT_FALSE(test::waitFor(third->restoreSession()));
}

TEST_F(AuthEmulatorTest, ADeletedAccountEndsTheRestoredSessionAtItsFirstRefresh) {
    auto secrets = std::make_shared<cloud::MemorySecretStore>();
    auto first = newAuth(secrets);
    const AuthUser user = test::waitFor(
        first->createUserWithEmailAndPassword(uniqueEmail(), QStringLiteral("secret-123")));
    // The account is deleted behind the client's back, so the saved session stays in the store
    // while the service no longer knows its user.
    emulatorCall(QStringLiteral("POST"),
                 QStringLiteral("/identitytoolkit.googleapis.com/v1/projects/") + config.projectId +
                     QStringLiteral("/accounts:delete"),
                 {{QStringLiteral("localId"), user.uid}});

    auto restarted = newAuth(secrets);
    // Restoring still succeeds, as the deletion only shows once the service is asked for a token.
    // The rest of the test needs a restored session, hence the ASSERT.
    ASSERT_TRUE(test::waitFor(restarted->restoreSession()));
    // Attached after the restore, so the one signal counted below is the end of the session.
    QSignalSpy states(restarted.get(), &cloud::AuthClient::authStateChanged);
    const QString code = failureCode(restarted->getIdToken());
    // With either code the session is over: the user is cleared, one signal goes out, and the
    // saved entry is removed, so the next start does not restore it again.
    EXPECT_TRUE(code == QLatin1String("user-not-found") ||
                code == QLatin1String("invalid-user-token"))
        << code.toStdString();
    EXPECT_FALSE(restarted->currentUser());
    EXPECT_EQ(states.count(), 1);
    EXPECT_TRUE(secrets->entries().isEmpty());
}

TEST_F(AuthEmulatorTest, PasswordResetMailGoesOutForKnownAddressesOnly) {
    const EmulatorUser user = signUp();
    auto auth = newAuth();
    test::waitFor(auth->sendPasswordResetEmail(user.email));
    const QJsonArray codes =
        emulatorCall(QStringLiteral("GET"), QStringLiteral("/emulator/v1/projects/") +
                                                config.projectId + QStringLiteral("/oobCodes"))
            .object()
            .value(QStringLiteral("oobCodes"))
            .toArray();
    // The list covers the whole project and may hold codes from other tests, so the entry is
    // looked for by this user's unique address and by its type, not by position.
    bool sent = false;
    for (const QJsonValue& c : codes) {
        sent = sent ||
               (c[QStringLiteral("email")].toString() == user.email &&
                c[QStringLiteral("requestType")].toString() == QLatin1String("PASSWORD_RESET"));
    }
    EXPECT_TRUE(sent);
    EXPECT_EQ(failureCode(auth->sendPasswordResetEmail(uniqueEmail())),
              QStringLiteral("user-not-found"));
}

TEST_F(AuthEmulatorTest, AGoogleCredentialSignsInTheSameAccountEachTime) {
    // The emulator reads the Google ID token's claims without checking a signature.
    const QString email = uniqueEmail();
    // sub identifies the Google account. A fresh value makes the first sign-in create a user, and
    // the same value in the second must lead back to that user.
    const QJsonObject claims{{QStringLiteral("sub"), Uuid::v4()},
                             {QStringLiteral("email"), email},
                             {QStringLiteral("email_verified"), true},
                             {QStringLiteral("name"), QStringLiteral("Ada Example")}};
    // Joins a fixed header, the claims as unpadded URL-safe base64, and an empty third part after
    // the last dot, where a signature would stand.
    const QString idToken = QStringLiteral("eyJhbGciOiJub25lIn0.") +
                            QString::fromLatin1(QJsonDocument(claims)
                                                    .toJson(QJsonDocument::Compact)
                                                    .toBase64(QByteArray::Base64UrlEncoding |
                                                              QByteArray::OmitTrailingEquals)) +
                            QLatin1Char('.');
    auto auth = newAuth();
    const AuthUser first =
        test::waitFor(auth->signInWithCredential({idToken, QStringLiteral("access-token")}));
    EXPECT_EQ(first.email, email);
    EXPECT_EQ(first.displayName, QStringLiteral("Ada Example"));
    test::waitFor(auth->signOut());
    const AuthUser second =
        test::waitFor(auth->signInWithCredential({idToken, QStringLiteral("access-token")}));
    EXPECT_EQ(second.uid, first.uid);
}

}  // namespace
}  // namespace brevola::test

// The callable client against the test functions the Functions emulator serves
// (tests/peers/functions), as a user of the Authentication emulator.

#include "cloud/functions/https_callable_functions.h"
#include "emulator_fixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace brevola::test {
namespace {

using namespace std::chrono_literals;

// Gives an empty token when there is no client or nobody is signed in, without calling getIdToken.
// The callable client turns that into unauthenticated before it sends anything. The coroutine uses
// the plain pointer, so the AuthClient must live until the task has ended.
QCoro::Task<QString> idTokenOf(cloud::AuthClient* auth) {
    if (!auth || !auth->currentUser())
        co_return QString();
    auto fetching = auth->getIdToken();
    co_return co_await std::move(fetching);
}

class CallableFunctionsTest : public EmulatorTest {
protected:
    void SetUp() override {
        EmulatorTest::SetUp();
        // The base class asks only for the Firestore and Authentication hosts, so the functions
        // host is checked here.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("FUNCTIONS_EMULATOR_HOST"))
            << "run through tests/scripts/cloud_emulators.sh";
    }
    std::unique_ptr<cloud::HttpsCallableFunctions> callablesOf(cloud::AuthClient* auth) {
        // The lambda holds the plain pointer, so the AuthClient must outlive the returned object.
        // The tests declare the user or guest first, and it is therefore destroyed last.
        auto token = [auth] {
            return idTokenOf(auth);
        };
        return std::make_unique<cloud::HttpsCallableFunctions>(config, &network, token);
    }
    // The wait of 30 seconds is longer than the call's own limit of 20, so a slow function ends
    // with the client's error rather than with the test's timeout.
    QJsonValue call(cloud::CallableFunctions& callables, const char* name, QJsonValue data) {
        return test::waitFor(callables.call(QString::fromLatin1(name), std::move(data), 20s),
                             std::chrono::seconds(30));
    }
};

TEST_F(CallableFunctionsTest, TheUsersLookupAnswersForEachAddress) {
    EmulatorUser user = signUp();
    auto callables = callablesOf(user.auth.get());
    struct Case {
        const char* email;
        bool exists;
    };
    for (const Case& c : {Case{"known@example.com", true}, Case{"nobody@example.com", false}}) {
        const QJsonValue reply =
            call(*callables, "userLookup", QJsonObject{{QStringLiteral("email"), c.email}});
        EXPECT_EQ(reply.toObject().value(QStringLiteral("exists")).toBool(), c.exists) << c.email;
    }
}

TEST_F(CallableFunctionsTest, TheDataGoesAsSentAndTheCallerIsTheSignedInUser) {
    EmulatorUser user = signUp();
    auto callables = callablesOf(user.auth.get());
    // Holds a number and a nested list of mixed types, so comparing the whole object shows that
    // the types survive the way there and back.
    const QJsonObject data{{QStringLiteral("n"), 3},
                           {QStringLiteral("list"), QJsonArray{QStringLiteral("a"), true}}};
    const QJsonObject reply = call(*callables, "echo", data).toObject();
    EXPECT_EQ(reply.value(QStringLiteral("data")).toObject(), data);
    // The function reports the caller it saw, which shows that the ID token went along and was
    // accepted.
    EXPECT_EQ(reply.value(QStringLiteral("uid")).toString(), user.uid);
    EXPECT_EQ(
        call(*callables, "deleteAccount", QJsonValue()).toObject().value(QStringLiteral("deleted")),
        user.uid)
        << "a call without data sends null";
}

TEST_F(CallableFunctionsTest, FailuresCarryTheCallableCodes) {
    EmulatorUser user = signUp();
    auto callables = callablesOf(user.auth.get());
    // A function's own failure keeps its code, here not-found, while a name with no function
    // behind it ends as internal.
    EXPECT_EQ(failureCode(callables->call(QStringLiteral("fail"), QJsonValue(), 20s)),
              QStringLiteral("not-found"));
    EXPECT_EQ(failureCode(callables->call(QStringLiteral("noSuchFunction"), QJsonValue(), 20s)),
              QStringLiteral("internal"));
    // Nobody signed in: refused before any request.
    auto guest = newAuth();
    auto anonymous = callablesOf(guest.get());
    // Drops the requests made so far, such as the sign-up, so that an empty list speaks for the
    // guest's call alone.
    network.paths.clear();
    EXPECT_EQ(failureCode(anonymous->call(QStringLiteral("userLookup"), QJsonValue(), 20s)),
              QStringLiteral("unauthenticated"));
    EXPECT_TRUE(network.paths.isEmpty());
}

}  // namespace
}  // namespace brevola::test

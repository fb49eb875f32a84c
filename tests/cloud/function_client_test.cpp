/*
 * Runs HttpsFunctionClient against a LocalHttpServer and checks both directions of a call: the
 * path, headers and bytes it sends, and how it turns a scripted answer into a value or a
 * FunctionError. The fixture owns the server and the network manager, and a test chooses the
 * signed-in or signed-out token source when it builds its client. A reply has to be scripted
 * before the call that should receive it. The last test needs no server, since
 * UnavailableCallableFunctions fails by itself.
 */
#include "cloud/cloud_error.h"
#include "cloud/functions/callable_functions.h"
#include "cloud/functions/https_function_client.h"

#include "cloud/local_http_server.h"
#include "support/wait_for.h"

#include <QJsonObject>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace brevola::cloud {
namespace {

QCoro::Task<QString> signedIn() {
    co_return QStringLiteral("id-token-1");
}
QCoro::Task<QString> nobody() {
    co_return QString();
}

// The keys are not in alphabetical order, so a body built through QJsonObject, which sorts its
// keys, would come out differently. The values cover a quote, a newline, trailing spaces, a
// non-ASCII letter, a fraction and a boolean.
OrderedJson generation() {
    OrderedJson data;
    data.add(QStringLiteral("system"), QStringLiteral("You are \"helpful\".\n    "))
        .add(QStringLiteral("prompt"), QStringLiteral("Plan ä trip"))
        .add(QStringLiteral("temperature"), 1.3)
        .add(QStringLiteral("json"), true);
    return data;
}

class FunctionClientTest : public ::testing::Test {
protected:
    // The client gets a pointer to the fixture's network manager, so it must not outlive the test.
    HttpsFunctionClient client(HttpsFunctionClient::TokenSource token) {
        CloudConfig config;
        config.projectId = QStringLiteral("demo-p");
        config.functionsUrl = server.url();
        return HttpsFunctionClient(config, &network, std::move(token));
    }
    // Success yields a marker text that matches none of the expected messages, so a call that
    // should have failed shows up as a mismatch.
    QString failure(HttpsFunctionClient& c) {
        try {
            test::waitFor(
                c.call(QStringLiteral("aiGenerate"), generation(), std::chrono::seconds(70)));
        } catch (const FunctionError& error) {
            return QString::fromUtf8(error.what());
        }
        return QStringLiteral("(no failure)");
    }

    LocalHttpServer server;
    QNetworkAccessManager network;
};

TEST_F(FunctionClientTest, PostsTheDataInItsOrderWithTheUsersToken) {
    server.reply({200, R"({"result": {"text": "{\"title\": \"T\"}"}})"});
    HttpsFunctionClient c = client(signedIn);
    const QJsonValue result =
        test::waitFor(c.call(QStringLiteral("aiGenerate"), generation(), std::chrono::seconds(70)));
    EXPECT_EQ(result.toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("{\"title\": \"T\"}"));

    ASSERT_EQ(server.requests().size(), 1);
    const ReceivedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/aiGenerate");
    EXPECT_EQ(request.headers.value("authorization"), "Bearer id-token-1");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    // Compared as text, because parsing the body would lose the key order under test.
    EXPECT_EQ(QString::fromUtf8(request.body),
              QStringLiteral(R"({"data":{"system":"You are \"helpful\".\n    ",)"
                             R"("prompt":"Plan ä trip","temperature":1.3,"json":true}})"));
}

TEST_F(FunctionClientTest, FailuresReadNameStatusAndMessage) {
    struct Case {
        ScriptedReply reply;
        const char* text;
    };
    // A status name in the error object wins over the HTTP code, even when that code is 200.
    // Without a name the code stands in, so a 500 with {} gives "aiGenerate 500: " and an empty
    // message.
    const QList<Case> cases = {
        {{200, R"({"error": {"status": "INVALID_ARGUMENT", "message": "bad prompt"}})"},
         "aiGenerate INVALID_ARGUMENT: bad prompt"},
        {{500, "{}"}, "aiGenerate 500: "},
        {{403, R"({"error": {"message": "denied"}})"}, "aiGenerate 403: denied"},
        {{200, "not json"}, "aiGenerate: the reply is not a JSON object"},
        {{200, "[1]"}, "aiGenerate: the reply is not a JSON object"},
    };
    HttpsFunctionClient c = client(signedIn);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        server.reply(k.reply);
        EXPECT_EQ(failure(c), QString::fromUtf8(k.text));
    }
    // A missing result is an empty answer, not a failure.
    server.reply({200, R"({"other": 1})"});
    EXPECT_TRUE(
        test::waitFor(c.call(QStringLiteral("aiGenerate"), generation(), std::chrono::seconds(70)))
            .isUndefined());
}

TEST_F(FunctionClientTest, WithoutAUserNothingIsSent) {
    HttpsFunctionClient c = client(nobody);
    EXPECT_EQ(failure(c), QStringLiteral("aiGenerate: not signed in"));
    // The error text alone would not show that the client stopped before contacting the server.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(CallableFunctionsTest, EveryCallFailsOnThisBuild) {
    UnavailableCallableFunctions callables;
    try {
        test::waitFor(
            callables.call(QStringLiteral("userLookup"),
                           QJsonObject{{QStringLiteral("email"), QStringLiteral("a@b.c")}},
                           std::chrono::seconds(30)));
        // Without this line a call that returned normally would pass the test.
        ADD_FAILURE() << "the call succeeded";
    } catch (const FunctionError& error) {
        EXPECT_EQ(error.code(), QStringLiteral("unimplemented"));
    }
}

}  // namespace
}  // namespace brevola::cloud

// The AI client against a server of the test's own that plays the cloud function: what each
// request sends (body in key order, headers), how replies are read and cleaned, the failures,
// and the 70-second limit on the fake scheduler.

#include "function_peer.h"

#include "services/ai/firebase_ai_service.h"
#include "tests/support/fake_scheduler_fixture.h"
#include "tests/support/wait_for.h"
#include "tests/support/wait_until.h"

#include <QJsonArray>
#include <QNetworkAccessManager>

#include <exception>

#include <gtest/gtest.h>

namespace brevola {

// Reaches the raw request, whose failures the public operations turn into none.
class FirebaseAiServiceProbe {
public:
    // Passes the prompt first and the system text second, the reverse of their order in the
    // request body, so the two are easily swapped when this call is edited. The other arguments
    // are fixed because the failure tests look at nothing but the error message.
    static QCoro::Task<QString> generate(FirebaseAiService& service, QString prompt) {
        return service._generate(std::move(prompt), QStringLiteral("system"), 1.0, false);
    }
};

namespace test {
namespace {

// Finishes without suspending, so the token is ready as soon as the service asks. The same text
// must come back after "Bearer " in the authorization header.
QCoro::Task<QString> signedIn() {
    co_return QStringLiteral("id-token-7");
}
// Yields a null token, which the service takes as no user: the raw request then fails with
// "aiGenerate: not signed in" before anything reaches the peer.
QCoro::Task<QString> nobody() {
    co_return QString();
}

// Where collect() leaves its result. The test and the coroutine share ownership, so a call that
// ends late still writes into live memory.
template <class T>
struct Pending {
    // Kept apart from the value because an empty optional is both the initial state and the result
    // of a failed call; the value alone could not show that the call has ended.
    bool done = false;
    T value{};
};
// Takes both parameters by value so that the coroutine frame owns them across the suspension;
// references could dangle once the caller's temporaries are gone. If the task throws, `done` stays
// false.
template <class T>
QCoro::Task<void> collect(QCoro::Task<T> task, std::shared_ptr<Pending<T>> into) {
    // The value is stored before the flag is set, so whoever sees `done` can read the result.
    into->value = co_await std::move(task);
    into->done = true;
}

class FirebaseAiServiceTest : public FakeSchedulerTest {
protected:
    // The service gets the address of the fixture's network manager, so it must not outlive the
    // fixture. The services here are locals of a test body, which are gone before the fixture is.
    FirebaseAiService service(FirebaseAiService::TokenSource token = signedIn) {
        cloud::CloudConfig config;
        config.projectId = QStringLiteral("demo-p");
        // The peer listens on a port picked by the system, so the address has to be asked for at
        // run time. The service adds the "/aiGenerate" path itself.
        config.functionsUrl = peer.url();
        return FirebaseAiService(config, &network, std::move(token));
    }
    // Turns the exception of a raw request into its text for comparison. A request that succeeds
    // gives "(no failure)", which matches no expected message, so the check fails with a readable
    // reason.
    QString failure(FirebaseAiService& s) {
        try {
            test::waitFor(FirebaseAiServiceProbe::generate(s, QStringLiteral("p")));
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
        return QStringLiteral("(no failure)");
    }

    // Declared before the network manager and so destroyed after it: the server still exists while
    // the client's connections are torn down.
    FunctionPeer peer;
    QNetworkAccessManager network;
};

TEST_F(FirebaseAiServiceTest, ATaskDraftPostsTheDataInOrderWithTheUsersToken) {
    FirebaseAiService s = service();
    // A fenced reply is read as the object inside.
    peer.reply(textReply(QStringLiteral(
        "```json\n{\"title\": \"Plan the day\", \"description\": \"Write three goals\"}\n```")));
    // The spaces around the prompt are deliberate: the body compared below still has them, so task
    // prompts are sent untrimmed.
    const auto proposal = test::waitFor(s.createTask(QStringLiteral("  plan my day ")));
    ASSERT_TRUE(proposal.has_value());
    EXPECT_EQ(proposal->title, QStringLiteral("Plan the day"));
    EXPECT_EQ(proposal->description, QStringLiteral("Write three goals"));

    // Exactly one request: a silent retry would show up here. It also guards the first() below,
    // which needs a non-empty list.
    ASSERT_EQ(peer.requests().size(), 1);
    const PeerRequest& request = peer.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/aiGenerate");
    EXPECT_EQ(request.headers.value("authorization"), "Bearer id-token-7");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    // The indentation and the four spaces after the last line feed are part of the text sent, so
    // reformatting this literal breaks the comparison.
    const QString system = QStringLiteral(
        "    You are a task generation assistant. Convert user messages into structured tasks "
        "with clear titles and descriptions.\n"
        "\n"
        "    Always respond with a JSON object in this exact format without any markdown:\n"
        "    {\n"
        "      \"title\": \"Clear, concise task title\",\n"
        "      \"description\": \"Detailed task description with steps or context\"\n"
        "    }\n"
        "\n"
        "    Make titles actionable and descriptions helpful for completing the task.\n"
        "    ");
    // Wraps the text in a one-element array to get Qt's own escaping, then cuts off the brackets:
    // ["a"] has 5 bytes, and mid(1, 3) leaves "a" with its quotes.
    const QByteArray systemJson = QJsonDocument(QJsonArray{system}).toJson(QJsonDocument::Compact);
    // Joined as bytes because QJsonObject sorts its keys and would put json first; comparing
    // parsed objects could not show that system, prompt, temperature and json go out in this
    // order.
    const QByteArray expected =
        "{\"data\":{\"system\":" + systemJson.mid(1, systemJson.size() - 2) +
        ",\"prompt\":\"  plan my day \",\"temperature\":1.3,\"json\":true}}";
    EXPECT_EQ(QString::fromUtf8(request.body), QString::fromUtf8(expected));
}

// The replies are used up in order and a request without one gets a 404, so each reply is queued
// just before its call. lastData() shows the latest request and has to be read before the next
// call.
TEST_F(FirebaseAiServiceTest, EachKindSendsItsTextsAndReadsItsAnswer) {
    FirebaseAiService s = service();

    // A note: the task's text with the note's words, line 9 unchanged.
    peer.reply(textReply(QStringLiteral("{\"title\": \"N\", \"description\": \"D\"}")));
    // The parentheses around the expected value keep the commas inside its braces from splitting
    // the macro's arguments.
    EXPECT_EQ(test::waitFor(s.createNote(QStringLiteral("ideas"))),
              (AiNoteProposal{QStringLiteral("N"), QStringLiteral("D")}));
    QString system = peer.lastData().value(QStringLiteral("system")).toString();
    EXPECT_TRUE(system.startsWith(
        QStringLiteral("    You are a note generation assistant. Convert user messages into "
                       "structured notes with clear titles and descriptions.\n")));
    EXPECT_TRUE(system.contains(QStringLiteral(
        "      \"description\": \"Detailed note description with steps or context\"\n")));
    EXPECT_TRUE(system.endsWith(QStringLiteral("for completing the task.\n    ")));

    // A list: the content is passed on as it was written.
    peer.reply(textReply(
        QStringLiteral("{\"title\": \"Trip\", \"content\": \"passport, charger,, socks \"}")));
    EXPECT_EQ(
        test::waitFor(s.createList(QStringLiteral("trip"))),
        (AiListProposal{QStringLiteral("Trip"), QStringLiteral("passport, charger,, socks ")}));
    EXPECT_TRUE(peer.lastData()
                    .value(QStringLiteral("system"))
                    .toString()
                    .contains(QStringLiteral(
                        "      \"content\": \"Content of the list with items(String) like: "
                        "\"content\" : \"item1, item2, item3\"\"\n")));

    // A theme: an empty prompt asks for a surprise, at 1.5.
    peer.reply(textReply(QStringLiteral(
        "{\"title\": \"Dusk\", \"primary\": \"4283215696\", \"backGroundprimary\": \"0xFF101010\","
        " \"fontColor\": \"4294967295\", \"fontFamily\": \"Lato\"}")));
    const auto theme = test::waitFor(s.createTheme(QString()));
    ASSERT_TRUE(theme.has_value());
    EXPECT_EQ(theme->name, QStringLiteral("Dusk"));
    EXPECT_EQ(theme->fontFamily.value_or(QString()), QStringLiteral("Lato"));
    // The reply gives colours as 32-bit ARGB numbers in strings, decimal or with 0x: 4283215696 is
    // 0xFF4CAF50. fromRgba() keeps the alpha byte, which the plain QRgb constructor of QColor
    // ignores.
    EXPECT_EQ(theme->background, QColor::fromRgba(0xFF101010));
    QJsonObject data = peer.lastData();
    EXPECT_EQ(data.value(QStringLiteral("prompt")).toString(),
              QStringLiteral("Surprise me with a fresh theme."));
    EXPECT_EQ(data.value(QStringLiteral("temperature")).toDouble(), 1.5);
    EXPECT_TRUE(data.value(QStringLiteral("system"))
                    .toString()
                    .contains(QStringLiteral("SOS THE THEME SHOULD HAVE GOOD CONTRAST")));

    // Insights without items or locale: the none-yet line, the default currency, no locale
    // line; the reply is cleaned.
    peer.reply(textReply(QStringLiteral("```\n\u2022 milk \u2014 1 \u20ac\n```\n")));
    // The arguments are extra context, items, locale, kind and title, mostly plain strings that
    // the compiler cannot tell apart. A context of blanks counts as none, so the prompt below has
    // no line for it.
    EXPECT_EQ(test::waitFor(s.listInsights(QStringLiteral("  "), {}, QString(),
                                           QStringLiteral("budget"), QStringLiteral("Food"))),
              QStringLiteral("\u2022 milk \u2014 1 \u20ac"));
    data = peer.lastData();
    EXPECT_EQ(data.value(QStringLiteral("prompt")).toString(),
              QStringLiteral("List title: Food\nItems:\n(none yet \u2014 base your answer on the "
                             "list title alone)\n"));
    // Exact comparison works for 0.8 although it has no exact binary form: the number in the body
    // and the literal here both become the nearest double.
    EXPECT_EQ(data.value(QStringLiteral("temperature")).toDouble(), 0.8);
    EXPECT_FALSE(data.value(QStringLiteral("json")).toBool());
    // The line of four spaces after the language rule is the empty place of the locale line, which
    // the next call fills. The lines starting with "- " belong to the budget kind and are not
    // indented.
    EXPECT_EQ(data.value(QStringLiteral("system")).toString(),
              QStringLiteral(
                  "    You are an assistant that enriches shopping / packing / checklist lists "
                  "with useful info.\n"
                  "    Respond in the SAME LANGUAGE as the list title / items.\n"
                  "    \n"
                  "    Plain text only. No markdown headers, no code blocks, no JSON. No "
                  "preamble. No closing remark.\n"
                  "    Keep each line short (under 120 chars).\n"
                  "\n"
                  "    Produce a BUDGET ESTIMATE for the list.\n"
                  "- For each item, output one line in the format: \"\u2022 <item> \u2014 "
                  "<approx price with currency>\"\n"
                  "- End with a single line: \"Total: <sum>\"\n"
                  "- Use a reasonable default currency unless the extra context specifies one.\n"
                  "- Be pragmatic and honest about price ranges; prefer a single realistic "
                  "figure.\n"
                  "    "));

    // With items, a locale and extra context.
    peer.reply(textReply(QStringLiteral("1. Buy early")));
    // The answer is ignored, since this call is about the request. The context " vegan \n" must
    // arrive trimmed, after a blank line that ends the items.
    test::waitFor(s.listInsights(
        QStringLiteral(" vegan \n"), {QStringLiteral("milk"), QStringLiteral("eggs")},
        QStringLiteral("de_DE"), QStringLiteral("tips"), QStringLiteral("Food")));
    data = peer.lastData();
    EXPECT_EQ(data.value(QStringLiteral("prompt")).toString(),
              QStringLiteral("List title: Food\nItems:\n- milk\n- eggs\n\nExtra context from "
                             "user: vegan\n"));
    system = data.value(QStringLiteral("system")).toString();
    EXPECT_TRUE(system.contains(QStringLiteral(
        "\n    User locale: de_DE \u2014 prefer regionally relevant stores, currencies, seasons, "
        "and availability.\n")));
    EXPECT_TRUE(
        system.contains(QStringLiteral("\n\n    Produce 4-7 PRACTICAL TIPS for this kind "
                                       "of list.\n")));

    // A plan without a description: "(none)"; the style's line; 0.7.
    peer.reply(textReply(QStringLiteral("  1. Start\n2. Finish  ")));
    // Here the order is description, extra context, style and title. The answer loses its outer
    // spaces but keeps the line feed between the steps.
    EXPECT_EQ(test::waitFor(s.howToAchieveTask(QString(), QStringLiteral(" at home "),
                                               QStringLiteral("quick_tips"),
                                               QStringLiteral("Paint the fence"))),
              QStringLiteral("1. Start\n2. Finish"));
    data = peer.lastData();
    EXPECT_EQ(data.value(QStringLiteral("prompt")).toString(),
              QStringLiteral("Task title: Paint the fence\nTask description: (none)\nExtra "
                             "context from user: at home\n\nHow can I achieve this task?\n"));
    EXPECT_EQ(data.value(QStringLiteral("temperature")).toDouble(), 0.7);
    EXPECT_EQ(data.value(QStringLiteral("system")).toString(),
              QStringLiteral(
                  "    You are a helpful coach. Given a task, produce clear, actionable "
                  "instructions the user can follow to complete it.\n"
                  "\n"
                  "    Rules:\n"
                  "    - Respond in the SAME LANGUAGE as the task title / description.\n"
                  "    - Plain text only. No markdown headers, no code blocks, no JSON.\n"
                  "    - Keep it concise: 3-5 short bullet tips. Each line starts with \"\u2022 "
                  "\".\n"
                  "    - No preamble. No closing remark. Just the steps.\n"
                  "    - Keep each line short (ideally under 120 chars).\n"
                  "    "));
}

TEST_F(FirebaseAiServiceTest, FailuresGiveNoneAndReadStatusAndMessage) {
    FirebaseAiService s = service();
    // One reply for each way to fail: an error object under status 200, a bad status, a body that
    // is not JSON, a text that is not JSON, JSON that is no object, an empty text, and a result
    // without a text.
    const PeerReply nothing[] = {
        {200, R"({"error": {"status": "INTERNAL", "message": "model busy"}})"},
        {500, "{}"},
        {200, "not json"},
        textReply(QStringLiteral("not json either")),
        textReply(QStringLiteral("[\"an\", \"array\"]")),
        textReply(QString()),
        {200, R"({"result": {}})"},
    };
    for (const PeerReply& reply : nothing) {
        // Adds the reply's body to a failed check, which would otherwise not tell which entry of
        // the table it came from.
        SCOPED_TRACE(reply.body.toStdString());
        peer.reply(reply);
        EXPECT_FALSE(test::waitFor(s.createTask(QStringLiteral("x"))).has_value());
    }
    // Plans are plain text with no JSON to reject, so a blank answer has to be caught after
    // cleaning, when nothing is left of it.
    peer.reply(textReply(QStringLiteral("   ")));
    EXPECT_FALSE(
        test::waitFor(s.howToAchieveTask(QString(), QString(), QString(), QStringLiteral("t")))
            .has_value());

    // The messages of the raw request.
    peer.reply({500, "{}"});
    // The message has the form "aiGenerate <status>: <message>". With no message in the body, the
    // colon and the space still stand at the end.
    EXPECT_EQ(failure(s), QStringLiteral("aiGenerate 500: "));
    // The error object wins over both the good status and the text beside it.
    peer.reply({200, R"({"text": "x", "error": {"message": "quota"}})"});
    EXPECT_EQ(failure(s), QStringLiteral("aiGenerate 200: quota"));
    FirebaseAiService guest = service(nobody);
    // Counted before the guest's first call. createList() would also give none on the peer's 404,
    // so the unchanged count is what shows that no request went out.
    const qsizetype sent = peer.requests().size();
    EXPECT_EQ(failure(guest), QStringLiteral("aiGenerate: not signed in"));
    EXPECT_FALSE(test::waitFor(guest.createList(QStringLiteral("x"))).has_value());
    EXPECT_EQ(peer.requests().size(), sent);  // nothing sent without a user
}

TEST_F(FirebaseAiServiceTest, ARequestGivesUpAfterSeventySeconds) {
    FirebaseAiService s = service();
    // Has to be set before the call, as the peer looks at it when the request arrives.
    peer.hold = true;
    auto pending = std::make_shared<Pending<std::optional<AiTaskProposal>>>();
    // Collected in the background instead of waited for, because the test must move the clock
    // while the call is still open.
    auto running = collect(s.createTask(QStringLiteral("slow")), pending);
    // The sockets run in real time, so the request is first allowed to arrive; the fake clock
    // moves after that.
    ASSERT_TRUE(test::waitUntil([this] { return !peer.requests().isEmpty(); }));
    // 100 ms short of the limit; the second step brings the total to exactly 70,000 ms.
    time.advance(std::chrono::milliseconds(69'900));
    // Lets a limit that fired too early reach `pending`; without it the next check could pass
    // merely because the result was not delivered yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(pending->done);
    time.advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(test::waitUntil([&] { return pending->done; }, 2000));
    EXPECT_FALSE(pending->value.has_value());
    // The late answer is dropped; the transfer ends with it.
    peer.answerHeld(textReply(QStringLiteral("{\"title\": \"late\"}")));
    // The peer hangs up after answering and deletes its socket on disconnect, which clears the
    // pointers that heldClosed() looks at.
    EXPECT_TRUE(test::waitUntil([this] { return peer.heldClosed(); }, 5000));
    // The condition is never true, so this just runs the event loop for a while: a late answer
    // that still touched the finished call would do so here, while the fixture is alive.
    test::waitUntil([] { return false; }, 50);
}

TEST(FirebaseAiCleanJsonTest, Fences) {
    // Outer blanks go first, so a fence behind spaces is still found. An opening fence goes with
    // its whole line, "json" included, and a fence in the middle of the text stays.
    const std::pair<const char*, const char*> cases[] = {
        {"```json\n{\"a\": 1}\n```", "{\"a\": 1}"}, {"  ```\n1. Step\n```  ", "1. Step"},
        {"```{\"a\": 1}```", "```{\"a\": 1}"},  // no line feed: only the closing fence goes
        {"plain ``` text", "plain ``` text"},       {"\n  text  \n", "text"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FirebaseAiService::_cleanJson(QString::fromUtf8(in)), QString::fromUtf8(out))
            << in;
}

}  // namespace
}  // namespace test
}  // namespace brevola

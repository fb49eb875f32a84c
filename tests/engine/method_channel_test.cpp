/*
 * Exercises MethodChannel and LocalMessenger, from the encoded bytes up to method results. In the
 * fixture the messenger hands its deliveries to a queue, so a call is handled only when runQueue()
 * runs, and its reply comes through the same queue. Two channels with one name on one messenger
 * play the two ends: the host sets a handler, the app invokes. The tests pin down that a call is
 * answered once, whatever the handler does, and that nothing arrives after the messenger is gone.
 */
#include "brevola/engine/method_channel.h"
#include "brevola/engine/local_messenger.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace brevola::engine;

namespace {

// A messenger whose deliveries wait in a queue until the test runs them, as on an event loop.
class QueuedFixture : public ::testing::Test {
protected:
    QueuedFixture()
        : messenger([this](LocalMessenger::Task task) { queue.push_back(std::move(task)); }) {}

    // Each task is taken off the queue before it runs, because it may append more, such as the
    // reply to the call it delivers. Those run in the same loop, so one runQueue() covers a full
    // round trip.
    void runQueue() {
        while (!queue.empty()) {
            auto task = std::move(queue.front());
            queue.pop_front();
            task();
        }
    }

    // Returns nullopt if no response came by the time the queue was empty. The callback refers to
    // locals of this function, so it suits only handlers that answer during runQueue(); a test
    // with a later answer has to use invokeMethod() itself.
    std::optional<MethodResponse> call(MethodChannel& channel, const std::string& method,
                                       const EncodableValue& args = {}) {
        std::optional<MethodResponse> response;
        int calls = 0;
        channel.invokeMethod(method, args, [&](const MethodResponse& r) {
            response = r;
            ++calls;
        });
        runQueue();
        EXPECT_LE(calls, 1);
        return response;
    }

    // Declared before the messenger, so the queue is destroyed after it.
    std::deque<LocalMessenger::Task> queue;
    LocalMessenger messenger;
};

using MethodChannelTest = QueuedFixture;

}  // namespace

TEST_F(MethodChannelTest, AnswersSuccessErrorAndNotImplemented) {
    MethodChannel host(&messenger, "test/echo");
    host.setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
        if (call.method == "echo") {
            result->success(call.arguments);
        } else if (call.method == "fail") {
            result->error("bad_args", std::string("Expected {path: String}."));
        } else {
            result->notImplemented();
        }
    });
    MethodChannel app(&messenger, "test/echo");

    auto echoed = call(app, "echo", EncodableList{int32_t{1}, "two"});
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->kind, MethodResponse::Kind::success);
    EXPECT_EQ(echoed->value, EncodableValue(EncodableList{int32_t{1}, "two"}));

    auto failed = call(app, "fail");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, MethodResponse::Kind::error);
    EXPECT_EQ(failed->errorCode, "bad_args");
    EXPECT_EQ(failed->errorMessage, "Expected {path: String}.");
    EXPECT_TRUE(failed->errorDetails.isNull());

    // Method names are case-sensitive: "Echo" does not match "echo" and reaches the last branch.
    auto unknown = call(app, "Echo");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->kind, MethodResponse::Kind::notImplemented);
}

TEST_F(MethodChannelTest, MissingOrRemovedHandlerAnswersNotImplemented) {
    MethodChannel app(&messenger, "test/none");
    auto none = call(app, "anything");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->kind, MethodResponse::Kind::notImplemented);

    {
        MethodChannel host(&messenger, "test/none");
        host.setMethodCallHandler(
            [](const MethodCall&, std::unique_ptr<MethodResult> r) { r->success(true); });
        EXPECT_TRUE(messenger.hasHandler("test/none"));
    }
    // The host channel removed its handler when it went away.
    EXPECT_FALSE(messenger.hasHandler("test/none"));
    auto gone = call(app, "anything");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->kind, MethodResponse::Kind::notImplemented);
}

TEST_F(MethodChannelTest, ResultIsAnsweredExactlyOnce) {
    std::unique_ptr<MethodResult> kept;
    MethodChannel host(&messenger, "test/once");
    host.setMethodCallHandler([&](const MethodCall& call, std::unique_ptr<MethodResult> result) {
        if (call.method == "twice") {
            // The first answer wins, and the two after it are ignored without an error.
            result->success("first");
            result->error("late", std::nullopt);
            result->success("later");
            EXPECT_TRUE(result->answered());
        } else if (call.method == "drop") {
            // Dropped without an answer.
        } else {
            // Moving the result out lets it outlive the handler, which leaves the call open.
            kept = std::move(result);
        }
    });
    MethodChannel app(&messenger, "test/once");

    auto twice = call(app, "twice");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->kind, MethodResponse::Kind::success);
    EXPECT_EQ(twice->value, EncodableValue("first"));

    // Destroying an unanswered result sends notImplemented, so the caller is not left waiting.
    auto dropped = call(app, "drop");
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->kind, MethodResponse::Kind::notImplemented);

    // An answer given later, after the handler returned, still arrives once.
    std::vector<MethodResponse> responses;
    app.invokeMethod("later", {}, [&](const MethodResponse& r) { responses.push_back(r); });
    // Delivers the call, but the handler only stores the result, so no response can be there yet.
    runQueue();
    EXPECT_TRUE(responses.empty());
    ASSERT_TRUE(kept);
    kept->success(int32_t{5});
    // Destroying a result that has been answered must not add the notImplemented that a dropped
    // one sends.
    kept.reset();
    runQueue();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].value, EncodableValue(int32_t{5}));
}

TEST_F(MethodChannelTest, BinaryRepliesAreOnceOnlyAndDroppedRepliesAnswerEmpty) {
    BinaryReply kept;
    messenger.setMessageHandler("raw", [&](const uint8_t*, size_t, BinaryReply reply) {
        // Two different bytes, so the reply that arrives shows which answer was taken.
        const uint8_t a = 1, b = 2;
        reply(&a, 1);
        reply(&b, 1);  // ignored
        kept = reply;  // a copy of an answered reply stays answered
    });
    std::vector<Bytes> replies;
    auto collect = [&](const uint8_t* d, size_t n) {
        replies.emplace_back(d, d + n);
    };
    const uint8_t msg = 0;
    messenger.send("raw", &msg, 1, collect);
    runQueue();
    // The copy shares the answered state with the original, so this third answer is lost as well
    // and one reply remains.
    kept(&msg, 1);
    runQueue();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], Bytes{1});

    // Replaces the previous handler with one that lets its reply go unused. The sender then gets a
    // null pointer and size 0.
    messenger.setMessageHandler("raw", [](const uint8_t*, size_t, BinaryReply) {});
    replies.clear();
    bool emptyReply = false;
    messenger.send("raw", &msg, 1, [&](const uint8_t* d, size_t n) { emptyReply = !d && n == 0; });
    kept = nullptr;
    runQueue();
    EXPECT_TRUE(emptyReply);
}

TEST_F(MethodChannelTest, DeliveryWaitsForTheEventLoop) {
    bool handled = false;
    MethodChannel host(&messenger, "test/queued");
    host.setMethodCallHandler([&](const MethodCall&, std::unique_ptr<MethodResult> result) {
        handled = true;
        result->success();
    });
    MethodChannel app(&messenger, "test/queued");
    bool answered = false;
    app.invokeMethod("m", {}, [&](const MethodResponse&) { answered = true; });
    // invokeMethod() has returned by now, yet the handler has not run: delivery never happens
    // inside the call here.
    EXPECT_FALSE(handled);
    runQueue();
    EXPECT_TRUE(handled);
    EXPECT_TRUE(answered);
}

TEST_F(MethodChannelTest, UndecodableCallsAndRepliesBecomeErrors) {
    MethodChannel host(&messenger, "test/bad");
    bool handlerRan = false;
    host.setMethodCallHandler(
        [&](const MethodCall&, std::unique_ptr<MethodResult>) { handlerRan = true; });
    std::optional<MethodResponse> response;
    // A byte that does not decode as a method call. The channel answers it with a "bad_call" error
    // before its handler is involved, and since the message was sent raw, the test decodes the
    // envelope itself.
    const uint8_t garbage[] = {0x42};
    messenger.send("test/bad", garbage, sizeof garbage, [&](const uint8_t* d, size_t n) {
        response = StandardMethodCodec::decodeEnvelope(d, n);
    });
    runQueue();
    EXPECT_FALSE(handlerRan);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->errorCode, "bad_call");

    messenger.setMessageHandler("test/garbled", [](const uint8_t*, size_t, BinaryReply reply) {
        // The opposite direction: the reply is no valid envelope, and the calling channel reports
        // that as "bad_reply".
        const uint8_t bad[] = {0x07};
        reply(bad, sizeof bad);
    });
    MethodChannel app(&messenger, "test/garbled");
    auto garbled = call(app, "m");
    ASSERT_TRUE(garbled);
    EXPECT_EQ(garbled->kind, MethodResponse::Kind::error);
    EXPECT_EQ(garbled->errorCode, "bad_reply");
}

TEST(LocalMessenger, QueuedWorkIsDroppedWithTheMessenger) {
    // The queue, the kept reply and the flag live outside the inner scope, so they can still be
    // used once the messenger is destroyed.
    std::deque<LocalMessenger::Task> queue;
    BinaryReply kept;
    bool replied = false;
    {
        LocalMessenger messenger([&](LocalMessenger::Task t) { queue.push_back(std::move(t)); });
        messenger.setMessageHandler("c", [&](const uint8_t*, size_t, BinaryReply r) { kept = r; });
        messenger.send("c", nullptr, 0, [&](const uint8_t*, size_t) { replied = true; });
        // Runs only the first delivery, which fills kept. The second message, sent below, is still
        // queued when the messenger goes.
        queue.front()();
        queue.pop_front();
        ASSERT_TRUE(kept);
        messenger.send("c", nullptr, 0, [&](const uint8_t*, size_t) { replied = true; });
    }
    // Neither the queued delivery nor a late answer reaches anyone.
    for (auto& task : queue) task();
    // Calling and then releasing a reply whose messenger is gone must do nothing.
    kept(nullptr, 0);
    kept = nullptr;
    EXPECT_FALSE(replied);
}

TEST(LocalMessenger, HandlersMayOwnChannelsWhenTheMessengerGoes) {
    bool replied = false;
    {
        // Built without a task queue, so it delivers inside send(). A message that got through
        // would set the flag at once.
        LocalMessenger messenger;
        // The handler owns a channel of the same messenger and an object that sends on it:
        // when the messenger drops the handler, the channel removes its own handler and the
        // object sends a last message. Neither may reach the messenger that is going.
        struct Sender {
            LocalMessenger* messenger;
            bool* replied;
            ~Sender() {
                // Copies the pointer into the callback, because the Sender is already being
                // destroyed and must not be referred to later.
                messenger->send("c", nullptr, 0,
                                [flag = replied](const uint8_t*, size_t) { *flag = true; });
            }
        };
        auto owned = std::make_shared<MethodChannel>(&messenger, "owned");
        owned->setMethodCallHandler(
            [](const MethodCall&, std::unique_ptr<MethodResult> r) { r->success(); });
        auto sender = std::make_shared<Sender>(&messenger, &replied);
        messenger.setMessageHandler("c", [owned, sender](const uint8_t*, size_t, BinaryReply) {});
        // From here the handler's captures hold the last references, so both destructors run when
        // the messenger drops that handler.
        owned.reset();
        sender.reset();
    }
    EXPECT_FALSE(replied);
}

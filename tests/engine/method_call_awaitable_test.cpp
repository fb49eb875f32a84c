/*
 * Awaits callMethod() over two messengers, one that delivers through the event loop and one that
 * answers inside the call, and expects the same responses from both. An error or an absent handler
 * comes back as a MethodResponse to inspect, not as an exception.
 */
#include "support/wait_for.h"

#include "brevola/engine/local_messenger.h"
#include "brevola/engine/qt/method_call_awaitable.h"
#include "brevola/engine/qt/queued_messenger.h"

#include <gtest/gtest.h>

using namespace brevola::engine;

namespace {

void echoOn(MethodChannel& channel) {
    channel.setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> r) {
        if (call.method == "fail") {
            r->error("boom", std::nullopt, int32_t{1});
        } else {
            r->success(call.arguments);
        }
    });
}

}  // namespace

TEST(MethodCallAwaitable, ResumesWithTheResponseWhetherAnsweredLaterOrAtOnce) {
    QueuedMessenger queued;
    LocalMessenger immediate;  // answers inside the call: the coroutine must not suspend
    // The host channel is created anew in each round, on the messenger whose turn it is.
    for (BinaryMessenger* messenger :
         {static_cast<BinaryMessenger*>(&queued), static_cast<BinaryMessenger*>(&immediate)}) {
        MethodChannel host(messenger, "test/await");
        echoOn(host);
        auto ok = callMethod(messenger, "test/await", "echo", "hello");
        const MethodResponse echoed = brevola::test::waitFor(std::move(ok));
        EXPECT_EQ(echoed.kind, MethodResponse::Kind::success);
        EXPECT_EQ(echoed.value, EncodableValue("hello"));

        auto failing = callMethod(messenger, "test/await", "fail");
        const MethodResponse failed = brevola::test::waitFor(std::move(failing));
        EXPECT_EQ(failed.kind, MethodResponse::Kind::error);
        EXPECT_EQ(failed.errorCode, "boom");
        EXPECT_EQ(failed.errorDetails, EncodableValue(int32_t{1}));

        // No handler is registered on this channel name, and the await must still finish.
        auto unanswered = callMethod(messenger, "test/nobody", "echo");
        EXPECT_EQ(brevola::test::waitFor(std::move(unanswered)).kind,
                  MethodResponse::Kind::notImplemented);
    }
    // A null messenger gets the same answer as a missing handler, so callers need no check of
    // their own.
    auto orphan = callMethod(nullptr, "test/await", "echo");
    EXPECT_EQ(brevola::test::waitFor(std::move(orphan)).kind, MethodResponse::Kind::notImplemented);
}

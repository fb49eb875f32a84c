/*
 * Starts a real window on a small test app and follows it from hidden to its first frame, then
 * calls a plugin's channel through the window's own engine.
 */
#include "support/wait_for.h"
#include "support/wait_until.h"

#include "host_window.h"

#include "brevola/engine/qt/method_call_awaitable.h"

#include <gtest/gtest.h>
#include <QLabel>

using namespace brevola::engine;
using brevola::host::HostWindow;
using brevola::test::waitUntil;

TEST(HostWindow, RunsTheAppHiddenUntilItsFirstFrameWithThePluginsRegistered) {
    // The engine tests' small app library, beside the test program.
    auto window = std::make_unique<HostWindow>(Project("engine_test_app"));
    ASSERT_TRUE(window->create(QStringLiteral("Brevola"), QPoint(10, 10), QSize(1100, 780)));
    // The event loop has not run since create, so no frame can have been handled yet.
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Brevola"));

    auto* root = window->findChild<QLabel*>(QStringLiteral("testAppRoot"));
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(waitUntil([&] { return root->width() == window->width(); }));

    // The recognition channel answers on the engine's messenger.
    Engine* engine = window->viewController()->engine();
    // Sent without arguments on purpose: "bad_args" can come only from a registered handler, and
    // no image is needed.
    auto task = callMethod(engine->messenger(), "brevola/windows_ocr", "recognize");
    const MethodResponse response = brevola::test::waitFor(std::move(task));
    EXPECT_EQ(response.errorCode, "bad_args");
    // The engine pointer was obtained through the window; do not use it after this.
    window.reset();
}

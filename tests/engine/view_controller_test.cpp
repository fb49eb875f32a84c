/*
 * Loads the test app library into a ViewController and observes it from the host's side: through
 * the widgets in the view, through method calls on the messenger, through the shared services and
 * through the next-frame callback. Every test creates its own controller, and the arguments in its
 * Project decide how the app starts. The app opens its "test/app" channel together with its root
 * widget, so calls to it can be answered only once that root exists.
 */
#include "engine_test_app/engine_test_service.h"
#include "support/wait_for.h"
#include "support/wait_until.h"

#include "brevola/engine/method_channel.h"
#include "brevola/engine/qt/method_call_awaitable.h"
#include "brevola/engine/view_controller.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QWidget>

using namespace brevola::engine;
using brevola::test::waitUntil;

namespace {

// Without arguments the app sets its root widget before its entry point returns, so tests may look
// for it right after create().
Project testProject(std::vector<std::string> arguments = {}) {
    Project project("engine_test_app");  // beside the test program
    project.entrypointArguments = std::move(arguments);
    return project;
}

// The cast relies on the native window handle being a QWidget in this Qt build. The view is
// dereferenced unchecked, so callers must first know that the app started.
QWidget* viewWidget(ViewController& controller) {
    return reinterpret_cast<QWidget*>(controller.view()->nativeWindow());
}

// Blocks until the reply has arrived, which lets tests read as plain sequences. Left-out arguments
// are sent as a null value.
MethodResponse callApp(Engine* engine, const std::string& method, EncodableValue args = {}) {
    auto task = callMethod(engine->messenger(), "test/app", method, std::move(args));
    return brevola::test::waitFor(std::move(task));
}

// The app asks for EngineTestService and never sees this type, so it must be registered under the
// base type to be found.
struct NamedService : EngineTestService {
    std::string name() const override { return "installed by a plug-in"; }
};

}  // namespace

TEST(ViewController, RunsTheAppLibraryInsideTheView) {
    // The second argument holds a space and a non-ASCII letter; it must arrive as one argument
    // with its bytes unchanged.
    auto controller = ViewController::create(320, 200, testProject({"a", "é b"}));
    ASSERT_NE(controller->engine(), nullptr);
    ASSERT_NE(controller->view(), nullptr);
    QWidget* view = viewWidget(*controller);
    EXPECT_EQ(view->size(), QSize(320, 200));
    auto* root = view->findChild<QLabel*>(QStringLiteral("testAppRoot"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(), QStringLiteral("test app"));

    const MethodResponse args = callApp(controller->engine(), "arguments");
    ASSERT_EQ(args.kind, MethodResponse::Kind::success);
    EXPECT_EQ(args.value, EncodableValue(EncodableList{"a", "é b"}));

    EXPECT_EQ(callApp(controller->engine(), "unknown").kind, MethodResponse::Kind::notImplemented);
}

TEST(ViewController, RegistrarsAndTheAppShareOneServiceRegistry) {
    auto controller = ViewController::create(100, 100, testProject());
    Engine* engine = controller->engine();
    ASSERT_NE(engine, nullptr);

    PluginRegistrar* registrar = engine->registrarForPlugin("test_plugin");
    EXPECT_EQ(registrar, engine->registrarForPlugin("test_plugin"));  // made once
    EXPECT_NE(registrar, engine->registrarForPlugin("other_plugin"));
    EXPECT_EQ(registrar->pluginName(), "test_plugin");
    EXPECT_EQ(registrar->messenger(), engine->messenger());
    EXPECT_EQ(registrar->view(), controller->view());

    // Asked once before anything is installed, so that the later answer can only come from the
    // registrar's service. The app looks the service up on every call, which is why installing it
    // after the start is enough.
    EXPECT_TRUE(callApp(engine, "service").value.isNull());
    registrar->services().provide<EngineTestService>(std::make_shared<NamedService>());
    EXPECT_EQ(callApp(engine, "service").value, EncodableValue("installed by a plug-in"));

    // A plug-in's channel answers the app on the same messenger.
    MethodChannel pluginChannel(registrar->messenger(), "test/plugin");
    pluginChannel.setMethodCallHandler(
        [](const MethodCall& call, std::unique_ptr<MethodResult> r) { r->success(call.method); });
    auto task = callMethod(engine->messenger(), "test/plugin", "ping");
    EXPECT_EQ(brevola::test::waitFor(std::move(task)).value, EncodableValue("ping"));
}

TEST(ViewController, NoEngineNorViewWhenTheAppCannotStart) {
    struct Case {
        const char* name;
        Project project;
    };
    Project noSymbol = testProject();
    noSymbol.entrypoint = "no_such_entry_point";
    const std::vector<Case> cases = {
        {"missing library", Project("no_such_data_folder")},
        {"missing entry point", noSymbol},
        {"entry point returns non-zero", testProject({"fail"})},
        {"entry point throws", testProject({"throw"})},
        {"entry point throws something else", testProject({"throw_other"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = ViewController::create(100, 100, c.project);
        // A failed start still yields a controller; callers recognise the failure by its null
        // engine and view, not by a null controller or an exception.
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->engine(), nullptr);
        EXPECT_EQ(controller->view(), nullptr);
    }
}

TEST(ViewController, NextFrameCallbackRunsOnceAfterTheRootIsDrawn) {
    auto controller = ViewController::create(200, 100, testProject());
    ASSERT_NE(controller->engine(), nullptr);
    int calls = 0;
    controller->engine()->setNextFrameCallback([&] { ++calls; });
    EXPECT_EQ(calls, 0);  // never from inside the call
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    // A forced redraw, showing the widget and 200 ms of event loop give a callback that was still
    // registered further chances to run. The count must stay at 1.
    controller->forceRedraw();
    viewWidget(*controller)->show();
    QCoreApplication::processEvents();
    brevola::test::spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(calls, 1);
}

TEST(ViewController, NextFrameWaitsForTheAppsRoot) {
    auto controller = ViewController::create(200, 100, testProject({"late_root"}));
    ASSERT_NE(controller->engine(), nullptr);
    QWidget* view = viewWidget(*controller);
    bool rootSeen = false;
    int calls = 0;
    controller->engine()->setNextFrameCallback([&] {
        ++calls;
        // Looked up inside the callback, because a check made after the wait could find a root
        // that arrived later than the callback.
        rootSeen = view->findChild<QLabel*>(QStringLiteral("testAppRoot")) != nullptr;
    });
    // The app sets its late root after 100 ms, so at 30 ms the callback must still be waiting.
    brevola::test::spinFor(std::chrono::milliseconds(30));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rootSeen);
}

TEST(ViewController, ViewCanBeReparentedAndOutlivedByItsHost) {
    auto host = std::make_unique<QWidget>();
    auto controller = ViewController::create(100, 100, testProject());
    ASSERT_NE(controller->view(), nullptr);
    // A QWidget deletes its children, so from here on the host owns the view's widget.
    viewWidget(*controller)->setParent(host.get());
    // The host window may go first (it deletes the embedded view) or last.
    host.reset();
    // The widget is already gone at this point; the controller must neither touch it nor delete it
    // a second time.
    controller.reset();
    SUCCEED();
}

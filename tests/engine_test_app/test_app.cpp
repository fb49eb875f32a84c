// A tiny app library for the view-controller tests. Its arguments steer it: "fail" makes the
// entry point return non-zero, "throw" and "throw_other" make it throw a standard exception
// or another value, "late_root" sets the root widget only after a while.
#include "engine_test_app/engine_test_service.h"

#include "brevola/engine/method_channel.h"
#include "brevola/engine/qt/app_context.h"

#include <QLabel>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace brevola::engine;

namespace {

// Keeps the app's channel alive exactly as long as its root widget.
class ChannelHolder : public QObject {
public:
    ChannelHolder(AppContext* context, QObject* parent)
        : QObject(parent), _channel(context->messenger(), "test/app") {
        _channel.setMethodCallHandler(
            [context](const MethodCall& call, std::unique_ptr<MethodResult> result) {
                if (call.method == "arguments") {
                    EncodableList list;
                    for (const auto& a : context->arguments()) list.emplace_back(a);
                    result->success(list);
                } else if (call.method == "service") {
                    auto service = context->services().find<EngineTestService>();
                    result->success(service ? EncodableValue(service->name()) : EncodableValue());
                } else if (call.method == "echo") {
                    result->success(call.arguments);
                } else {
                    result->notImplemented();
                }
            });
    }

private:
    MethodChannel _channel;
};

void setRoot(AppContext* context) {
    auto* root = new QLabel(QStringLiteral("test app"));
    root->setObjectName(QStringLiteral("testAppRoot"));
    new ChannelHolder(context, root);
    context->setRootWidget(root);
}

bool has(const std::vector<std::string>& args, const char* arg) {
    return std::find(args.begin(), args.end(), arg) != args.end();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int brevola_app_main(AppContext* context) {
    if (has(context->arguments(), "fail"))
        return 7;
    if (has(context->arguments(), "throw"))
        throw std::runtime_error("the app could not start");
    if (has(context->arguments(), "throw_other"))
        throw 7;
    if (has(context->arguments(), "late_root")) {
        QTimer::singleShot(100, [context] { setRoot(context); });
    } else {
        setRoot(context);
    }
    return 0;
}

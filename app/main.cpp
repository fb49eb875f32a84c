#include "main.h"

#include "base/async/fire_and_forget.h"
#include "brevola/engine/qt/app_context.h"
#include "services/image_text_recognizer.h"
#include "services/shared_preferences_service.h"
#include "shell/first_frame_probe.h"
#include "shell/my_app.h"
#include "shell/startup.h"
#include "themes/icon_font.h"

#include <memory>

namespace brevola {
namespace {

// The start-up steps of the running app: the defaults, and a user interface that fills the
// engine's view.
class AppStartupServices : public StartupServices {
public:
    explicit AppStartupServices(engine::AppContext* context) : _context(context) {}

    void startUi() override {
        auto* root = new MyApp(MyApp::Options{});
        FirstFrameProbe::watch(root);
        _context->setRootWidget(root);
    }

private:
    engine::AppContext* _context;
};

}  // namespace

int appMain(engine::AppContext* context) {
    // The command-line arguments the host passes are not used.
    loadIconFont();
    ImageTextRecognizer::setMessenger(context->messenger());
    connectPreferenceReaders(sharedPrefs());
    static const auto services = std::make_shared<AppStartupServices>(context);
    static Startup startup(services);
    async::fireAndForget(startup.run());  // runs on the event loop; returns at its first wait
    return 0;
}

}  // namespace brevola

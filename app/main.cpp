#include "main.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "brevola/engine/qt/app_context.h"
#include "services/image_text_recognizer.h"
#include "services/shared_preferences_service.h"
#include "shell/first_frame_probe.h"
#include "shell/my_app.h"
#include "shell/shell_hooks.h"
#include "shell/startup.h"
#include "themes/icon_font.h"
#include "widgets/control_services.h"
#include "views/views_shell_hooks.h"
#include "widgets/snackbar_undo_prompt.h"

#include <memory>

namespace brevola {
namespace {

// The start-up steps of the running app: the defaults, and a user interface that fills the
// engine's view.
class AppStartupServices : public StartupServices {
public:
    explicit AppStartupServices(engine::AppContext* context) : _context(context) {}

    void startUi() override {
        // The notifiers live for the whole run; the root reaches them through its hooks.
        AppScope::Options scopeOptions;
        scopeOptions.notifierServices = std::make_shared<UiNotifierServices>();
        scopeOptions.platform = PlatformServices::fromRegistry(_context->services());
        useControlServices(scopeOptions.platform);
        static AppScope scope(std::move(scopeOptions));
        scope.setUndoPrompt(std::make_shared<SnackbarUndoPrompt>());
        auto hooks = std::make_shared<ViewsShellHooks>(&scope);
        MyApp::Options rootOptions;
        rootOptions.hooks = hooks;
        auto* root = new MyApp(std::move(rootOptions));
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

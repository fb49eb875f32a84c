#include "main.h"

#include "base/async/fire_and_forget.h"
#include "base/console_masking.h"
#include "brevola/engine/qt/app_context.h"
#include "platform_services.h"
#include "process_wide.h"
#include "services/auth/cloud_session.h"
#include "services/cloud/cloud_app.h"
#include "services/notifications_service.h"
#include "services/review_service.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_service.h"
#include "shell/app_composition.h"
#include "shell/first_frame_probe.h"
#include "shell/my_app.h"
#include "shell/startup.h"
#include "shell/sync_wiring.h"
#include "themes/icon_font.h"
#include "widgets/plain_text.h"

#include <memory>

namespace brevola {
namespace {

// The edges of the running program: the process-wide preference store, the platform services
// the host's plug-ins install (looked up when used: the plug-ins register after this entry
// point has run) and the engine's channel for the text recogniser.
AppEdges programEdges(engine::AppContext* context) {
    engine::ServiceRegistry* registry = &context->services();
    return {
        .prefs = sharedPrefs(),
        .platform = [registry] { return PlatformServices::fromRegistry(*registry); },
        .recognizerMessenger = context->messenger(),
        // A sign-in waits for the first pass of the engine before it leaves its page.
        .requestForcedSync = [] { return SyncService::instance().requestSync(true); },
    };
}

// The start-up steps of the running app: the defaults, and a user interface that fills the
// engine's view.
class AppStartupServices : public StartupServices {
public:
    explicit AppStartupServices(engine::AppContext* context) : _context(context) {}

    QCoro::Task<void> firebase() override { return initializeCloud(); }
    void startSync() override { startSyncEngine(); }
    QCoro::Task<void> notifications() override { return NotificationsService::instance().init(); }
    QCoro::Task<void> recordActiveDay() override {
        return ReviewService::instance().recordActiveDay();
    }

    void startUi() override {
        AppEdges edges = programEdges(_context);
        // One set of cloud clients for the account pages and the synchronisation: those the
        // start-up step made with the stored session (none: a guest-only run).
        CloudApp& cloudApp = CloudApp::instance();
        if (cloudApp.isConfigured()) {
            edges.cloud = std::make_shared<CloudSession>(cloudApp.config(), cloudApp.network(),
                                                         cloudApp.auth());
            edges.cloud->setDocumentCache(cloudApp.documentCache());
        }
        ComposedApp app = composeApp(edges);
        FirstFrameProbe::watch(app.root);
        _context->setRootWidget(app.root);
    }

private:
    engine::AppContext* _context;
};

}  // namespace

int appMain(engine::AppContext* context) {
    // The command-line arguments the host passes are not used.
    installConsoleMasking();  // also for hosts that did not install it themselves
    // Texts from records, the cloud and the AI on labels and tool tips show as typed.
    installPlainTextLabels();
    loadIconFont();
    installAppServices(programEdges(context));
    // Dates are worded in the chosen language from the start (reminders armed by the start-up
    // steps); the scope installs the same reader for its life.
    static const ProcessWideInstalls startupLanguage(
        ProcessWide{.displayLocale = preferenceLocaleReader(sharedPrefs())});
    static const auto services = std::make_shared<AppStartupServices>(context);
    static Startup startup(services);
    async::fireAndForget(startup.run());  // runs on the event loop; returns at its first wait
    return 0;
}

}  // namespace brevola

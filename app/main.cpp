#include "main.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "base/console_masking.h"
#include "brevola/engine/qt/app_context.h"
#include "cloud/auth/auth_client.h"
#include "platform_services.h"
#include "process_wide.h"
#include "services/ai/firebase_ai_service.h"
#include "services/auth/cloud_session.h"
#include "services/calendar_sync_service.h"
#include "services/cloud/cloud_app.h"
#include "services/notification_taps.h"
#include "services/notifications_service.h"
#include "services/review_service.h"
#include "services/shared_preferences_service.h"
#include "services/synchronization/sync_service.h"
#include "shell/first_frame_probe.h"
#include "shell/my_app.h"
#include "shell/navigator.h"
#include "shell/startup.h"
#include "shell/sync_wiring.h"
#include "themes/icon_font.h"
#include "views/lists/category_lists_view.h"
#include "views/notes/category_notes_view.h"
#include "views/register/register.h"
#include "views/root_pages.h"
#include "views/task_screen/task_bottomsheet.h"
#include "widgets/control_services.h"
#include "widgets/plain_text.h"
#include "widgets/require_ai_sign_in.h"
#include "widgets/snackbar_undo_prompt.h"

#include <memory>

namespace brevola {
namespace {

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
        // The host has registered its plug-ins by now: the scope takes their services. The
        // notifiers live for the whole run; the root reaches them, its pages and the
        // synchronisation engine through the scope.
        AppScope::Options scopeOptions;
        scopeOptions.prefs = sharedPrefs();
        scopeOptions.platform = PlatformServices::fromRegistry(_context->services());
        scopeOptions.notifierServices = std::make_shared<UiNotifierServices>();
        // One set of cloud clients for the account pages and the synchronisation: those the
        // start-up step made with the stored session (none: a guest-only run).
        CloudApp& cloudApp = CloudApp::instance();
        if (cloudApp.isConfigured()) {
            scopeOptions.cloud = std::make_shared<CloudSession>(
                cloudApp.config(), cloudApp.network(), cloudApp.auth());
            scopeOptions.cloud->setDocumentCache(cloudApp.documentCache());
        }
        // A sign-in waits for the first pass of the engine before it leaves its page.
        scopeOptions.requestForcedSync = [] {
            return SyncService::instance().requestSync(true);
        };
        // What runs without the scope at hand: the recogniser's channel, the language of
        // shown dates, and the signed-in user of the cloud paths.
        QPointer<cloud::AuthClient> auth = cloudApp.isConfigured() ? cloudApp.auth() : nullptr;
        scopeOptions.installs = {
            .recognizerMessenger = _context->messenger(),
            .displayLocale = preferenceLocaleReader(sharedPrefs()),
            .currentUser = [auth]() -> std::optional<QString> {
                if (!auth || !auth->currentUser())
                    return std::nullopt;
                return auth->currentUser()->uid;
            },
        };
        auto scope = std::make_shared<AppScope>(std::move(scopeOptions));
        // The AI assistants need a signed-in user; the snackbar's tap opens the sign-in page.
        setAiSignInGate({
            .isSignedIn = [auth] { return auth && auth->currentUser().has_value(); },
            .openSignIn =
                [] {
                    if (Navigator* nav = navigatorKey().currentState())
                        nav->open(makeRegisterPage(false), {.name = QStringLiteral("/register")});
                },
        });
        scope->setUndoPrompt(std::make_shared<SnackbarUndoPrompt>());
        useControlServices(scope->platform());
        // The AI assistants ask the project's cloud function as the signed-in user.
        if (CloudSession* cloud = scope->cloud())
            controlServices().ai = std::make_shared<FirebaseAiService>(
                cloud->config(), cloud->network(), FirebaseAiService::tokenOf(cloud->auth()));
        installTaskBottomsheet(scope.get());
        installCategoryNotesView();
        installCategoryListsView();
        installRootPages(*scope);
        attachSyncEngine(*scope);
        MyApp::Options rootOptions;
        rootOptions.scope = std::move(scope);
        auto* root = new MyApp(std::move(rootOptions));
        FirstFrameProbe::watch(root);
        _context->setRootWidget(root);
    }

private:
    engine::AppContext* _context;
};

// The services of reminders, the device calendar and review prompts, on the platform services
// the host's plug-ins install (looked up when used: the plug-ins register after this entry
// point has run).
void installReminderServices(engine::ServiceRegistry* registry) {
    const auto platform = [registry] {
        return PlatformServices::fromRegistry(*registry);
    };
    NotificationsService::setInstance(std::make_shared<NotificationsService>(
        NotificationsService::Options{.platform = [platform] {
            return platform().notifications;
        }}));
    CalendarSyncService::setInstance(
        std::make_shared<CalendarSyncService>(CalendarSyncService::Options{.calendar = [platform] {
            return platform().deviceCalendar;
        }}));
    ReviewService::setInstance(
        std::make_shared<ReviewService>(ReviewService::Options{.review = [platform] {
            return platform().inAppReview;
        }}));
    NotificationTaps::instance().attachTo(NotificationsService::instance());
}

}  // namespace

int appMain(engine::AppContext* context) {
    // The command-line arguments the host passes are not used.
    installConsoleMasking();  // also for hosts that did not install it themselves
    // Texts from records, the cloud and the AI on labels and tool tips show as typed.
    installPlainTextLabels();
    loadIconFont();
    installReminderServices(&context->services());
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

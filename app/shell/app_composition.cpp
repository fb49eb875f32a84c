/*
 * Fills the process-wide service singletons from the edges the caller passes in, then builds the
 * app scope and puts the root widget over it. installAppServices comes first, and composeApp later
 * replaces its review service with one that can also see the tasks and the root. The review and
 * sign-in hooks reach the scope, the root and the auth client through weak or guarded pointers, so
 * they keep none of them alive and answer with nothing or false once these are gone.
 */
#include "shell/app_composition.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "cloud/auth/auth_client.h"
#include "process_wide.h"
#include "services/ai/firebase_ai_service.h"
#include "services/analytics/analytics_service.h"
#include "services/app_notifier_services.h"
#include "services/auth/cloud_session.h"
#include "services/calendar_sync_service.h"
#include "services/home_widget/update_app_widget.h"
#include "services/notification_taps.h"
#include "services/notifications_service.h"
#include "services/review_service.h"
#include "shell/my_app.h"
#include "shell/navigator.h"
#include "shell/startup.h"
#include "shell/sync_wiring.h"
#include "view_models/notifiers/tasks_notifier.h"
#include "views/lists/category_lists_view.h"
#include "views/notes/category_notes_view.h"
#include "views/register/register.h"
#include "views/root_pages.h"
#include "views/task_screen/task_bottomsheet.h"
#include "widgets/control_services.h"
#include "widgets/delete_dialog.h"
#include "widgets/require_ai_sign_in.h"
#include "widgets/snackbar_undo_prompt.h"

#include <QPointer>

namespace brevola {
namespace {

// The review service over the store and the platform's review request; the analytics event
// of each decision.
ReviewService::Options reviewOptions(const AppEdges& edges) {
    ReviewService::Options options;
    // Copied out of edges because the callbacks below are stored in the service and may run long
    // after the caller's AppEdges has ended.
    const std::shared_ptr<SharedPreferencesService> prefs = edges.prefs;
    const std::function<PlatformServices()> platform = edges.platform;
    options.prefs = [prefs] {
        return prefs;
    };
    options.review = [platform] {
        return platform().inAppReview;
    };
    options.logReviewEvent = [](QVariantMap parameters) {
        async::fireAndForget(AnalyticsService::logReviewEvent(std::move(parameters)),
                             QStringLiteral("analytics"));
    };
    return options;
}

}  // namespace

QCoro::Task<bool> confirmOnCurrentPage() {
    // Without a page to stand on, no dialog opens and the answer is false, which counts as not
    // confirmed.
    QPointer<QWidget> context = navigatorKey().currentContext();
    if (!context)
        co_return false;
    auto asking = showDeleteDialog(context, true);
    co_return co_await std::move(asking);
}

std::shared_ptr<NotifierServices> programNotifierServices() {
    return std::make_shared<AppNotifierServices>([] { return confirmOnCurrentPage(); });
}

void installAppServices(const AppEdges& edges) {
    const std::shared_ptr<SharedPreferencesService> prefs = edges.prefs;
    const std::function<PlatformServices()> platform = edges.platform;
    const auto prefsOf = [prefs] {
        return prefs;
    };
    // The platform is asked again each time the callback runs, so a plug-in registered after this
    // call is still found.
    NotificationsService::setInstance(
        std::make_shared<NotificationsService>(NotificationsService::Options{
            .platform = [platform] { return platform().notifications; },
            .prefs = prefsOf,
        }));
    CalendarSyncService::setInstance(
        std::make_shared<CalendarSyncService>(CalendarSyncService::Options{
            .prefs = prefsOf,
            .calendar = [platform] { return platform().deviceCalendar; },
        }));
    ReviewService::setInstance(std::make_shared<ReviewService>(reviewOptions(edges)));
    AnalyticsService::setPreferences(prefs);
    // Has to follow the setInstance call above, since it attaches to whichever notifications
    // service is the instance at this moment.
    NotificationTaps::instance().attachTo(NotificationsService::instance());
}

ComposedApp composeApp(const AppEdges& edges) {
    AppScope::Options options;
    options.prefs = edges.prefs;
    // Called once here, so the scope gets the platform services as they are now, unlike the
    // callbacks of installAppServices, which look them up at each use.
    options.platform = edges.platform();
    options.notifierServices = programNotifierServices();
    options.cloud = edges.cloud;
    options.requestForcedSync = edges.requestForcedSync;
    options.recordActiveDay = [] {
        // The instance is looked up at each call, so this reaches the review service installed
        // further down and not the one present while the options are filled.
        async::fireAndForget(ReviewService::instance().recordActiveDay(), QStringLiteral("review"));
    };
    // What runs without the scope at hand: the recogniser's channel, the language of shown
    // dates, the signed-in user of the cloud paths and the home view's refresh.
    QPointer<cloud::AuthClient> auth = edges.cloud ? edges.cloud->auth() : nullptr;
    options.installs = {
        .recognizerMessenger = edges.recognizerMessenger,
        .displayLocale = preferenceLocaleReader(edges.prefs),
        .currentUser = [auth]() -> std::optional<QString> {
            // Both a guest-only run (no cloud, so auth is null) and a signed-out session give
            // nullopt; a uid comes back only while a user is signed in.
            if (!auth || !auth->currentUser())
                return std::nullopt;
            return auth->currentUser()->uid;
        },
        .widgetRefresh = [] { UpdateAppWidget::updateWidget(); },
    };
    auto scope = std::make_shared<AppScope>(std::move(options));
    scope->setUndoPrompt(std::make_shared<SnackbarUndoPrompt>());

    // The review prompts see the tasks on screen and whether the window is in front.
    std::weak_ptr<AppScope> weakScope = scope;
    // A shared holder, because the review service needs the root before the root exists. It is
    // empty until MyApp is made below and empties itself when that widget is destroyed; isResumed
    // is false in both cases.
    auto root = std::make_shared<QPointer<MyApp>>();
    ReviewService::Options review = reviewOptions(edges);
    // nullopt means the scope is gone, which differs from an empty list, where the scope lives but
    // its task state holds no tasks.
    review.currentTasks = [weakScope]() -> std::optional<QList<TaskModel>> {
        if (auto s = weakScope.lock())
            return s->tasks().state();
        return std::nullopt;
    };
    review.isResumed = [root] {
        return *root && (*root)->lifecycle().state() == AppLifecycleState::resumed;
    };
    // Takes the place of the instance from installAppServices. It is built from the same
    // reviewOptions, with currentTasks and isResumed added.
    ReviewService::setInstance(std::make_shared<ReviewService>(std::move(review)));

    // The AI assistants need a signed-in user; the snackbar's tap opens the sign-in page.
    setAiSignInGate({
        .isSignedIn = [auth] { return auth && auth->currentUser().has_value(); },
        .openSignIn =
            [] {
                // The navigator is looked up at the tap, since none exists yet when the gate is
                // set; MyApp attaches it in its first rebuild. Without one the tap does nothing.
                if (Navigator* nav = navigatorKey().currentState())
                    nav->open(makeRegisterPage(false), {.name = QStringLiteral("/register")});
            },
    });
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
    rootOptions.scope = scope;
    // Made after the installs above because the constructor already runs the first rebuild, which
    // takes the onboarding or home page from the scope's pages. A page factory set later would
    // leave a placeholder at the bottom of the stack.
    auto* app = new MyApp(std::move(rootOptions));
    *root = app;
    return {std::move(scope), app};
}

}  // namespace brevola

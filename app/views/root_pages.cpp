/*
 * Gives the app scope callbacks that build the first-run, home and sign-in pages when called, so
 * no page exists until it is asked for. They keep the scope as a plain pointer and so must not run
 * after it is gone.
 */
#include "views/root_pages.h"

#include "app_scope.h"
#include "base/async/fire_and_forget.h"
#include "views/home_pages/home/home.h"
#include "views/home_pages/home/home_notification_routes.h"
#include "views/onboarding_screen/onboarding_screen.h"
#include "views/register/register.h"
#include "views/settings/components/sync_settings_tile.h"

namespace brevola {

void installRootPages(AppScope& scope) {
    AppScope* s = &scope;
    scope.setPages({
        .onboarding = [s]() -> QWidget* { return new OnboardingScreen(s); },
        .home = [s](bool start) -> QWidget* { return new Home(s, std::nullopt, start); },
        .signIn = [] { return makeRegisterPage(false); },
        // The root's one-time notice opens the same choice as the settings tile.
        .localOnlyChoice =
            [](QWidget* context) {
                // The callback returns nothing, so the dialog's task is started without being
                // awaited.
                async::fireAndForget(showLocalOnlyChoice(context), QStringLiteral("local-only"));
            },
    });
    HomeNotificationRoutes::install(s);
}

}  // namespace brevola

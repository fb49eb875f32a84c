#include "views/root_pages.h"

#include "app_scope.h"
#include "views/home_pages/home/home.h"
#include "views/home_pages/home/home_notification_routes.h"
#include "views/onboarding_screen/onboarding_screen.h"
#include "views/register/register.h"

namespace brevola {

void installRootPages(AppScope& scope) {
    AppScope* s = &scope;
    scope.setPages({
        .onboarding = [s]() -> QWidget* { return new OnboardingScreen(s); },
        .home = [s](bool start) -> QWidget* { return new Home(s, std::nullopt, start); },
        .signIn = [] { return makeRegisterPage(false); },
        .localOnlyChoice = {},
    });
    HomeNotificationRoutes::install(s);
}

}  // namespace brevola

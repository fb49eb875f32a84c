/*
 * Supplies the shell with its root pages and installs the notification routes on construction,
 * handing on the same app scope.
 */
#include "views/views_shell_hooks.h"

#include "views/home_pages/home/home.h"
#include "views/home_pages/home/home_notification_routes.h"
#include "views/onboarding_screen/onboarding_screen.h"
#include "views/register/register.h"

namespace brevola {

ViewsShellHooks::ViewsShellHooks(AppScope* scope) : _appScope(scope) {
    setScope(scope);
    // Reminder taps open their pages on the screens' navigator.
    HomeNotificationRoutes::install(scope);
}

QWidget* ViewsShellHooks::makeOnboardingPage() {
    return new OnboardingScreen(_appScope);
}

QWidget* ViewsShellHooks::makeHomePage(bool start) {
    return new Home(_appScope, std::nullopt, start);
}

QWidget* ViewsShellHooks::makeRegisterPage() {
    // The qualified name is needed: inside this class the plain name finds the member, which takes
    // no argument.
    return brevola::makeRegisterPage(false);
}

}  // namespace brevola

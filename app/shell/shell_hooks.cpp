#include "shell/shell_hooks.h"

#include "shell/placeholder_page.h"

namespace brevola {

QWidget* ShellHooks::makeOnboardingPage() {
    return new PlaceholderPage(QStringLiteral("onboardingPage"), QStringLiteral("Welcome"));
}

QWidget* ShellHooks::makeHomePage(bool) {
    return new PlaceholderPage(QStringLiteral("homePage"), QStringLiteral("Tasks"));
}

QWidget* ShellHooks::makeRegisterPage() {
    return new PlaceholderPage(QStringLiteral("registerPage"), QStringLiteral("Login"));
}

void ShellHooks::showLocalOnlyChoice(QWidget*) {}

QCoro::Task<void> ShellHooks::flushPendingDeletes() {
    co_return;
}

QCoro::Task<void> ShellHooks::reload(ReloadTarget) {
    co_return;
}

}  // namespace brevola

#pragma once
// The root's pages from the screens: the first-run pager, the home frame and the sign-in
// page, each given the app scope.

#include "shell/shell_hooks.h"

namespace brevola {

class ViewsShellHooks : public ShellHooks {
    Q_OBJECT
public:
    explicit ViewsShellHooks(AppScope* scope);

    QWidget* makeOnboardingPage() override;
    QWidget* makeHomePage(bool start) override;
    QWidget* makeRegisterPage() override;
    bool isSignedIn() const override;

private:
    AppScope* _appScope;
};

}  // namespace brevola

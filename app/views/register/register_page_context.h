#pragma once
// The sign-in page's side of the notifier's operations: mounted while its navigator still
// shows the page, snackbars through the app's messenger, and the way the page is left.

#include "view_models/notifiers/register/sign_in_context.h"

#include <QPointer>

namespace brevola {

class AppScope;
class Route;

class RegisterPageContext : public SignInContext {
    Q_OBJECT
public:
    RegisterPageContext(QWidget* page, AppScope* scope);

    bool mounted() const override;
    void clearSnackbars() override;
    void showError(const QString& title, const QString& message) override;
    void leave(bool popOnSuccess) override;

    // The page's route while its navigator shows it.
    static Route* routeOf(const QWidget* content);

private:
    QPointer<QWidget> _page;
    QPointer<AppScope> _scope;
};

}  // namespace brevola

/*
 * Ties a page widget to the navigator that holds it: tells whether the page is still there, shows
 * its messages and takes it away after a sign-in. Routes are not stored but looked up from the
 * widget tree at each call.
 */
#include "views/register/register_page_context.h"

#include "app_scope.h"
#include "shell/navigator.h"
#include "shell/route.h"
#include "views/home_pages/home/home.h"
#include "widgets/app_snackbar.h"
#include "widgets/snackbar_host.h"

namespace brevola {
namespace {

// Starts at the parent, so content is never taken for its own host; null content gives null.
Navigator* hostOf(const QWidget* content) {
    for (const QWidget* w = content ? content->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<const Navigator*>(w))
            return const_cast<Navigator*>(nav);
    }
    return nullptr;
}

}  // namespace

RegisterPageContext::RegisterPageContext(QWidget* page, AppScope* scope)
    : SignInContext(page), _page(page), _scope(scope) {}

Route* RegisterPageContext::routeOf(const QWidget* content) {
    Navigator* nav = hostOf(content);
    if (!nav)
        return nullptr;
    for (Route* route : nav->routes()) {
        // A finished route does not count, so mounted is already false for a page that is closing.
        if (route->content() == content && !route->isFinished())
            return route;
    }
    return nullptr;
}

bool RegisterPageContext::mounted() const {
    return _page && routeOf(_page) != nullptr;
}

void RegisterPageContext::clearSnackbars() {
    if (SnackbarHost* host = AppSnackbar::messengerKey().currentState())
        host->clearSnackBars();
}

void RegisterPageContext::showError(const QString& title, const QString& message) {
    SnackOptions options;
    options.type = SnackType::error;
    options.message = message;
    AppSnackbar::show(title, std::move(options));
}

void RegisterPageContext::leave(bool popOnSuccess) {
    Route* route = routeOf(_page);
    Navigator* nav = hostOf(_page);
    // Leaving twice, or leaving a page that has gone, ends here.
    if (!route || !nav)
        return;
    // A sheet still open over the page (the reset sheet) goes first: the page is left, not it.
    nav->popUntil([route](const Route& r) { return &r == route; });
    if (popOnSuccess) {
        // The value true tells the opener that the sign-in succeeded.
        nav->popRoute(route, QVariant(true));
        return;
    }
    if (_scope)
        nav->replace(new Home(_scope.data()), {.name = QStringLiteral("/")});
}

}  // namespace brevola

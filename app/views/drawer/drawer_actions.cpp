/*
 * Carries out what the drawer's entries do, using the services and the signed-in user found
 * through the scope. Sharing, opening a link and reading the version end quietly when their
 * service is missing, while the locked notes and collaboration entries explain a refusal in a
 * snackbar. Coroutines that need the drawer after a wait hold it in a QPointer and test it again,
 * since it may be closed in the meantime.
 */
#include "views/drawer/drawer_actions.h"

#include "app_scope.h"
#include "cloud/auth/auth_client.h"
#include "generated/current_texts.h"
#include "platform/services/device_authentication.h"
#include "platform/services/package_info.h"
#include "platform/services/platform_exception.h"
#include "platform/services/share_sheet.h"
#include "platform/services/url_launcher.h"
#include "shell/navigator.h"
#include "views/common/later_pages.h"
#include "views/drawer/product_links.h"
#include "widgets/app_snackbar.h"

#include <QWidget>

namespace brevola {

namespace {

// The signed-in user's e-mail address; none with nobody signed in.
std::optional<QString> signedInEmail(AppScope* scope) {
    cloud::AuthClient* auth = scope ? scope->auth() : nullptr;
    if (!auth || !auth->currentUser())
        return std::nullopt;
    return auth->currentUser()->email;
}

void showAuthenticationUnavailable() {
    SnackOptions options;
    options.message = currentTexts().authenticate();
    options.type = SnackType::info;
    AppSnackbar::show(currentTexts().lockedNotes(), std::move(options));
}

}  // namespace

QString drawerEmail(AppScope* scope) {
    const std::optional<QString> email = signedInEmail(scope);
    // A signed-in user with an empty address is labelled as a guest too.
    if (email && !email->isEmpty())
        return *email;
    return currentTexts().guest() + QStringLiteral("   ");
}

QCoro::Task<void> lockedTasksAuthentication(QPointer<QWidget> drawer, AppScope* scope) {
    // The local shared pointer keeps the service alive across both waits below.
    const std::shared_ptr<DeviceAuthentication> auth =
        scope ? scope->platform().deviceAuthentication : nullptr;
    // Stays false when there is no service, so that case takes the same path as a device that
    // reports no support.
    bool supported = false;
    if (auth) {
        auto asking = auth->isDeviceSupported();
        supported = co_await std::move(asking);
    }
    if (!supported) {
        if (drawer)
            showAuthenticationUnavailable();
        co_return;
    }
    // A drawer closed during the support query ends the action here, before the user is prompted.
    if (!drawer)
        co_return;
    bool passed = false;
    try {
        auto proving = auth->authenticate(currentTexts().lockedNotes(), AuthenticationOptions{});
        passed = co_await std::move(proving);
    } catch (const PlatformException& e) {
        // A device that turns out to have no way to ask (a desktop without an
        // authentication agent) is one without user authentication.
        if (e.code() == QLatin1String(DeviceAuthentication::kNotAvailable) && drawer)
            showAuthenticationUnavailable();
        co_return;
    } catch (const std::exception&) {
        co_return;  // failing otherwise: nothing is shown
    }
    // The locked notes open only after a passed check, and only while the drawer still exists to
    // find the navigator from.
    if (!passed || !drawer)
        co_return;
    if (Navigator* nav = Navigator::of(drawer))
        nav->open(makeLockedNotes());
}

void assignTaskPage(QWidget* drawer, AppScope* scope) {
    const std::optional<QString> email = signedInEmail(scope);
    // An empty address counts as not signed in, so that user gets the warning instead of the page.
    if (email && !email->isEmpty()) {
        if (Navigator* nav = Navigator::of(drawer))
            nav->open(makeCollaboratePage());
        return;
    }
    SnackOptions options;
    options.message = currentTexts().collaborateWarningMessage();
    options.type = SnackType::info;
    AppSnackbar::show(currentTexts().collaborateWarningTitle(), std::move(options));
}

QCoro::Task<void> shareApplication(QPointer<QWidget> drawer, AppScope* scope) {
    const std::shared_ptr<ShareSheet> sheet = scope ? scope->platform().shareSheet : nullptr;
    if (!sheet || !drawer)
        co_return;
    ShareOptions options;
    // The drawer's rectangle in screen coordinates, read before the wait so that the drawer isn't
    // needed afterwards. A 300 by 800 drawer with its corner at (100, 50) on the screen gives a
    // 300 by 800 rectangle starting at (100, 50).
    options.sharePositionOrigin = QRect(drawer->mapToGlobal(QPoint(0, 0)), drawer->size());
    auto sharing = sheet->shareUri(productLinks::storePage(), options);
    co_await std::move(sharing);
}

QCoro::Task<void> openSocialPage(AppScope* scope, QUrl page) {
    const std::shared_ptr<UrlLauncher> launcher = scope ? scope->platform().urlLauncher : nullptr;
    if (!launcher)
        co_return;
    auto launching = launcher->launch(page, LaunchMode::externalApplication);
    co_await std::move(launching);
}

// Gives no value when the service is missing, so the caller can tell that from a real line;
// version 2.1.0 would give "Brevola: Ombrette 2.1.0".
QCoro::Task<std::optional<QString>> loadVersionLine(AppScope* scope) {
    const std::shared_ptr<PackageInfoService> info =
        scope ? scope->platform().packageInfo : nullptr;
    if (!info)
        co_return std::nullopt;
    auto reading = info->fromPlatform();
    const PackageInfo package = co_await std::move(reading);
    co_return QStringLiteral("Brevola: Ombrette ") + package.version;
}

}  // namespace brevola

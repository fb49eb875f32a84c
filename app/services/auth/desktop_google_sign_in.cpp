#include "services/auth/desktop_google_sign_in.h"

#include "cloud/cloud_config.h"
#include "helpers/app_platform.h"
#include "platform/services/url_launcher.h"

namespace brevola {
namespace {

// The code, the verifier and a secret travel to the token endpoint, and the consent page
// asks for the user's password: only over TLS, or to this computer (a test's own server).
bool secure(const QUrl& url) {
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") &&
           (url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost") ||
            url.host() == QLatin1String("::1"));
}

}  // namespace

bool DesktopGoogleSignIn::isAvailable() {
    return AppPlatform::isDesktop;
}

OAuthClientSettings DesktopGoogleSignIn::clientFrom(const cloud::CloudConfig& config) {
    return OAuthClientSettings{
        .clientId = config.oauthClientId,
        .clientSecret = config.oauthClientSecret,
        .authorizationUrl = QUrl(config.oauthAuthorizationUrl),
        .tokenUrl = QUrl(config.oauthTokenUrl),
        .scopes = {QStringLiteral("openid"), QStringLiteral("email"), QStringLiteral("profile")},
    };
}

QCoro::Task<std::optional<cloud::GoogleCredential>> DesktopGoogleSignIn::credential(
    Options options) {
    if (options.client.clientId.isEmpty())
        throw OAuthError(QStringLiteral("not_configured"),
                         QStringLiteral("no OAuth client id is configured"));
    if (!secure(options.client.authorizationUrl) || !secure(options.client.tokenUrl))
        throw OAuthError(QStringLiteral("insecure_endpoint"),
                         QStringLiteral("the sign-in endpoints must be https addresses"));
    if (!options.launcher)
        throw OAuthError(QStringLiteral("browser_unavailable"),
                         QStringLiteral("no program opens web addresses"));
    const std::shared_ptr<UrlLauncher> launcher = options.launcher;
    OAuthLoopbackFlow::Options flow;
    flow.client = options.client;
    flow.limit = options.limit;
    // Outside the program, in the user's own browser (where the user's Google session is).
    flow.openBrowser = [launcher](QUrl url) {
        return launcher->launch(std::move(url), LaunchMode::externalApplication);
    };
    auto running = OAuthLoopbackFlow::run(std::move(flow));
    const std::optional<OAuthTokens> tokens = co_await std::move(running);
    if (!tokens)
        co_return std::nullopt;
    co_return cloud::GoogleCredential{.idToken = tokens->idToken,
                                      .accessToken = tokens->accessToken};
}

}  // namespace brevola

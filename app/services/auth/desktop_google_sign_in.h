#pragma once
// The desktop Google sign-in: the browser flow for the scopes openid, email and profile,
// whose consent page opens in the system's browser through the URL launcher, waited for at
// most 300 seconds. Gives the Google credential for the authentication service, none when
// the user did not finish in time, and throws for every other way the flow fails. The client
// id (and a secret, for a client type that has one) are settings, never built in.

#include "base/scheduler.h"
#include "cloud/auth/auth_user.h"
#include "services/auth/oauth_loopback_flow.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace brevola {

class UrlLauncher;
namespace cloud {
struct CloudConfig;
}

class DesktopGoogleSignIn {
public:
    struct Options {
        OAuthClientSettings client;
        std::shared_ptr<UrlLauncher> launcher;
        Scheduler::Ms limit = std::chrono::seconds(300);
    };

    static bool isAvailable();
    // The client of the configuration: its id and secret, endpoints and the three scopes.
    static OAuthClientSettings clientFrom(const cloud::CloudConfig& config);
    // Throws OAuthError "not_configured" without a client id, "insecure_endpoint" for an
    // endpoint that is neither https nor on this computer, "browser_unavailable" without a
    // launcher.
    static QCoro::Task<std::optional<cloud::GoogleCredential>> credential(Options options);
};

}  // namespace brevola

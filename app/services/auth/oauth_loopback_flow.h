#pragma once
// The OAuth 2.0 authorisation-code flow of an installed program: the consent page opens in the
// system's browser, its answer arrives on a loopback server of this computer (127.0.0.1, a
// port the system chooses) and the code is traded for the tokens at the token endpoint.
//
// The request carries a PKCE proof (S256) and a random state value; an answer whose state is
// missing or differs is refused. A client secret is sent only when one is configured. The
// whole flow has a time limit (through the scheduler seam): at the limit the server closes
// and the flow gives none. Nothing here logs a code or a token.

#include "base/scheduler.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace brevola {

struct OAuthClientSettings {
    QString clientId;
    QString clientSecret;  // empty: none is sent
    QUrl authorizationUrl;
    QUrl tokenUrl;
    QStringList scopes;
};

struct OAuthTokens {
    QString accessToken;
    QString idToken;
};

// A failure of the flow: the consent refused ("access_denied" and the other codes of the
// authorisation server), an answer that does not fit the request ("state_mismatch",
// "missing_code"), a refused token request (the token endpoint's code, else "token_request"),
// a browser that could not be opened ("browser_unavailable"), no loopback port
// ("loopback_unavailable"). The text never holds a code or a token.
class OAuthError : public std::runtime_error {
public:
    OAuthError(QString code, const QString& message);
    const QString& code() const { return _code; }

private:
    QString _code;
};

class OAuthLoopbackFlow {
public:
    struct Options {
        OAuthClientSettings client;
        // Opens the consent address in the system's browser; false when it could not.
        std::function<QCoro::Task<bool>(QUrl)> openBrowser;
        Scheduler::Ms limit = std::chrono::seconds(300);
    };

    // The tokens, or none when the limit passed first. Throws OAuthError for every other
    // way the flow ends.
    static QCoro::Task<std::optional<OAuthTokens>> run(Options options);
};

}  // namespace brevola

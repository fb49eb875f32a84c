/*
 * Runs one sign-in as a single coroutine: make the proof and state, listen, open the consent page,
 * wait for the answer, trade the code for tokens. LoopbackAnswerServer, the limit timer and the
 * network manager are children of one owner object, which is released however the run ends. The
 * timer covers both waits: it expires the server while the browser is out and aborts the reply
 * during the token request. Running out of time gives an empty result, while refusals and
 * malformed answers become OAuthError.
 */
#include "services/auth/oauth_loopback_flow.h"

#include "base/secret_redactor.h"
#include "services/auth/loopback_answer_server.h"
#include "services/auth/pkce.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

#include <memory>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>

namespace brevola {
namespace {

// Everything of one run lives under the answer server and is deleted on the event loop after
// the run, never inside the signal that resumed it.
struct DeleteLater {
    // Becomes null if the object is destroyed elsewhere while the run is suspended, so it is not
    // deleted twice.
    QPointer<QObject> object;
    ~DeleteLater() {
        if (object)
            object->deleteLater();
    }
};

// Encodes the fields as an HTML form body: code "4/a b" becomes code=4%2Fa%20b, so that '&' or '='
// within a value cannot split it.
QByteArray formBody(const QList<std::pair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

QUrl consentUrl(const OAuthClientSettings& client, const QString& redirectUri, const PkcePair& pkce,
                const QString& state) {
    QUrl url = client.authorizationUrl;
    // Starts from the parameters that the configured address already has, so they are kept.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), client.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);
    query.addQueryItem(QStringLiteral("scope"), client.scopes.join(QLatin1Char(' ')));
    // Just the hash goes through the browser; the verifier itself stays here until the token
    // request.
    query.addQueryItem(QStringLiteral("code_challenge"), pkce.challenge);
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    query.addQueryItem(QStringLiteral("state"), state);
    url.setQuery(query);
    return url;
}

}  // namespace

// The base is initialised before _code, so the message is built from the code before it is moved
// away.
OAuthError::OAuthError(QString code, const QString& message)
    : std::runtime_error(redactSecrets(code + QStringLiteral(": ") + message).toStdString()),
      _code(std::move(code)) {}

QCoro::Task<std::optional<OAuthTokens>> OAuthLoopbackFlow::run(Options options) {
    const OAuthClientSettings client = options.client;
    const PkcePair pkce = makePkcePair();
    const QString state = makeOAuthState();
    auto* owner = new QObject;
    // Set up before the first throw, so each way out from here on releases the owner and its
    // children.
    DeleteLater cleanup{owner};
    auto* server = new LoopbackAnswerServer(state, owner);
    if (!server->listen())
        throw OAuthError(QStringLiteral("loopback_unavailable"),
                         QStringLiteral("no loopback port for the answer"));

    // One limit for the whole flow, the token request included.
    const auto expired = std::make_shared<bool>(false);
    auto* limit = new Timer(owner);
    limit->setSingleShot(true);
    // The flag is shared with the timer's handler. It is needed besides expire(), which changes
    // nothing once a code has arrived.
    QObject::connect(limit, &Timer::timeout, server, [server, expired] {
        *expired = true;
        server->expire();
    });
    // Started before the browser is opened, so that time counts too.
    limit->start(options.limit);

    // Kept for both requests: OAuth wants the token request to repeat the redirect address of the
    // consent request.
    const QString redirectUri = server->redirectUri();
    auto opening = options.openBrowser(consentUrl(client, redirectUri, pkce, state));
    const bool opened = co_await std::move(opening);
    // If the owner went away during the wait, server and limit point to destroyed objects and must
    // not be touched.
    if (!cleanup.object)
        co_return std::nullopt;
    // The answer may arrive before openBrowser reports back; it then counts more than a false
    // result.
    if (!opened && !server->hasEnded())
        throw OAuthError(QStringLiteral("browser_unavailable"),
                         QStringLiteral("the consent page could not be opened"));
    // answered() fires once, so waiting for it after the end would not return.
    if (!server->hasEnded()) {
        auto answering = qCoro(server, &LoopbackAnswerServer::answered);
        co_await std::move(answering);
    }
    const LoopbackAnswer answer = server->answer();
    if (answer.kind == LoopbackAnswer::Kind::none)
        co_return std::nullopt;  // the limit passed
    if (answer.kind == LoopbackAnswer::Kind::error)
        throw OAuthError(answer.error, QStringLiteral("the authorisation was not given"));

    // The token request: the code with its proof; the secret only when one is configured.
    QList<std::pair<QString, QString>> fields = {
        {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
        {QStringLiteral("code"), answer.code},
        {QStringLiteral("redirect_uri"), redirectUri},
        {QStringLiteral("client_id"), client.clientId},
        {QStringLiteral("code_verifier"), pkce.verifier},
    };
    if (!client.clientSecret.isEmpty())
        fields.append({QStringLiteral("client_secret"), client.clientSecret});
    auto* network = new QNetworkAccessManager(owner);
    QNetworkRequest request(client.tokenUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    QPointer<QNetworkReply> reply = network->post(request, formBody(fields));
    // Qt calls slots in the order of connection, so *expired is already true when abort() ends the
    // wait below.
    QObject::connect(limit, &Timer::timeout, reply, [reply] { reply->abort(); });
    auto finishing = qCoro(reply.data()).waitForFinished();
    co_await std::move(finishing);
    if (*expired || !reply)
        co_return std::nullopt;
    // Without any HTTP answer the attribute is missing and the status is 0; the error text then
    // comes from the network layer.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A body that is not a JSON object gives an empty one, whose values read as empty strings.
    const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
    // HTTP 400 with {"error":"invalid_grant"} throws the code "invalid_grant"; without that field
    // the code is "token_request".
    if (status != 200) {
        const QString code = body.value(QStringLiteral("error")).toString();
        throw OAuthError(
            code.isEmpty() ? QStringLiteral("token_request") : code,
            status == 0 ? reply->errorString()
                        : QStringLiteral("the token request was refused (HTTP %1)").arg(status));
    }
    OAuthTokens tokens{body.value(QStringLiteral("access_token")).toString(),
                       body.value(QStringLiteral("id_token")).toString()};
    if (tokens.accessToken.isEmpty() || tokens.idToken.isEmpty())
        throw OAuthError(QStringLiteral("token_request"),
                         QStringLiteral("the token answer lacks a token"));
    co_return tokens;
}

}  // namespace brevola

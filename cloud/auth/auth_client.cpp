#include "cloud/auth/auth_client.h"

#include "base/clock.h"
#include "cloud/auth/auth_error_codes.h"
#include "cloud/cloud_error.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace brevola::cloud {
namespace {

constexpr std::int64_t kRefreshMarginUs = 5LL * 60 * 1'000'000;

std::int64_t nowUs() {
    return Clock::current().nowMicrosecondsSinceEpoch();
}

std::int64_t expiryFrom(const QJsonValue& expiresIn) {
    // Seconds as a text ("3600"); an absent value counts as an hour, the service's lifetime.
    const qint64 seconds = expiresIn.isString() ? expiresIn.toString().toLongLong()
                                                : expiresIn.toVariant().toLongLong();
    return nowUs() + (seconds > 0 ? seconds : 3600) * 1'000'000;
}

AuthUser userFrom(const QJsonObject& o, AuthUser base = {}) {
    auto text = [&o](const char* key, QString& into) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isString())
            into = v.toString();
    };
    text("localId", base.uid);
    text("user_id", base.uid);
    text("email", base.email);
    text("displayName", base.displayName);
    text("photoUrl", base.photoUrl);
    if (o.contains(QStringLiteral("emailVerified"))) {
        base.emailVerified = o.value(QStringLiteral("emailVerified")).toBool();
    }
    return base;
}

QString stored(const QString& refreshToken, const AuthUser& user) {
    const QJsonObject o{{QStringLiteral("refreshToken"), refreshToken},
                        {QStringLiteral("uid"), user.uid},
                        {QStringLiteral("email"), user.email},
                        {QStringLiteral("displayName"), user.displayName},
                        {QStringLiteral("photoUrl"), user.photoUrl},
                        {QStringLiteral("emailVerified"), user.emailVerified}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

AuthError noUser() {
    return AuthError(QStringLiteral("no-current-user"), QStringLiteral("no user is signed in"));
}

}  // namespace

AuthClient::AuthClient(CloudConfig config, QNetworkAccessManager* network,
                       std::shared_ptr<SecretStore> secrets, QObject* parent)
    : QObject(parent),
      _config(std::move(config)),
      _network(network),
      _secrets(std::move(secrets)),
      _refreshing([this] { return refresh(); }) {}

AuthClient::~AuthClient() = default;

QString AuthClient::secretKey() const {
    return QStringLiteral("auth/") + _config.projectId;
}

QString AuthClient::toolkitUrl(const QString& method) const {
    return _config.identityToolkitUrl + QStringLiteral("/accounts:") + method +
           QStringLiteral("?key=") + QString::fromLatin1(QUrl::toPercentEncoding(_config.apiKey));
}

QCoro::Task<QJsonObject> AuthClient::post(QString url, QJsonObject body) {
    if (!_network) {
        throw AuthError(QStringLiteral("network-request-failed"), QStringLiteral("no network"));
    }
    const QNetworkRequest request = net::jsonRequest(url);
    const QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    auto sending = net::send(_network, request, net::Method::post, payload);
    const net::HttpReply reply = co_await sending;
    if (reply.noAnswer()) {
        throw AuthError(QStringLiteral("network-request-failed"), reply.errorText);
    }
    const QJsonObject o = reply.json().object();
    if (reply.status != 200) {
        const QString message =
            o.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
        throw AuthError(authErrorCode(message), message, reply.status);
    }
    co_return o;
}

void AuthClient::setUser(std::optional<AuthUser> user) {
    const std::optional<AuthUser> old = std::exchange(_user, std::move(user));
    const bool stateChanged =
        old.has_value() != _user.has_value() || (old && _user && old->uid != _user->uid);
    if (stateChanged) {
        Q_EMIT authStateChanged(_user);
    }
    if (old != _user) {
        Q_EMIT userChanged();
    }
}

QCoro::Task<AuthUser> AuthClient::startSession(QJsonObject reply) {
    Session session;
    session.idToken = reply.value(QStringLiteral("idToken")).toString();
    session.refreshToken = reply.value(QStringLiteral("refreshToken")).toString();
    session.expiresAtUs = expiryFrom(reply.value(QStringLiteral("expiresIn")));
    if (session.idToken.isEmpty() || session.refreshToken.isEmpty()) {
        throw AuthError(QStringLiteral("internal-error"), QStringLiteral("no tokens in the reply"));
    }
    const AuthUser user = userFrom(reply);
    ++_generation;
    _session = session;
    setUser(user);
    try {
        auto keeping = _secrets->write(secretKey(), stored(session.refreshToken, user));
        co_await keeping;
    } catch (const std::exception& error) {
        // The user stays signed in for this run; only the next start asks again.
        qWarning().noquote() << "[auth] could not keep the session:" << error.what();
    }
    co_return user;
}

QCoro::Task<AuthUser> AuthClient::signInWithEmailAndPassword(QString email, QString password) {
    const QJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("returnSecureToken"), true}};
    auto signingIn = post(toolkitUrl(QStringLiteral("signInWithPassword")), body);
    const QJsonObject reply = co_await signingIn;
    auto starting = startSession(reply);
    co_return co_await starting;
}

QCoro::Task<AuthUser> AuthClient::createUserWithEmailAndPassword(QString email, QString password) {
    const QJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("returnSecureToken"), true}};
    auto signingUp = post(toolkitUrl(QStringLiteral("signUp")), body);
    const QJsonObject reply = co_await signingUp;
    auto starting = startSession(reply);
    co_return co_await starting;
}

QCoro::Task<AuthUser> AuthClient::signInWithCredential(GoogleCredential credential) {
    QUrlQuery form;
    if (!credential.idToken.isEmpty()) {
        form.addQueryItem(QStringLiteral("id_token"), credential.idToken);
    }
    if (!credential.accessToken.isEmpty()) {
        form.addQueryItem(QStringLiteral("access_token"), credential.accessToken);
    }
    form.addQueryItem(QStringLiteral("providerId"), QStringLiteral("google.com"));
    const QJsonObject body{{QStringLiteral("postBody"), form.toString(QUrl::FullyEncoded)},
                           {QStringLiteral("requestUri"), QStringLiteral("http://localhost")},
                           {QStringLiteral("returnIdpCredential"), true},
                           {QStringLiteral("returnSecureToken"), true}};
    auto signingIn = post(toolkitUrl(QStringLiteral("signInWithIdp")), body);
    const QJsonObject reply = co_await signingIn;
    if (reply.value(QStringLiteral("needConfirmation")).toBool()) {
        throw AuthError(QStringLiteral("account-exists-with-different-credential"),
                        QStringLiteral("an account with this e-mail uses another sign-in method"));
    }
    if (reply.contains(QStringLiteral("errorMessage"))) {
        const QString message = reply.value(QStringLiteral("errorMessage")).toString();
        throw AuthError(authErrorCode(message), message);
    }
    auto starting = startSession(reply);
    co_return co_await starting;
}

QCoro::Task<void> AuthClient::sendPasswordResetEmail(QString email) {
    const QJsonObject body{{QStringLiteral("requestType"), QStringLiteral("PASSWORD_RESET")},
                           {QStringLiteral("email"), email}};
    auto sending = post(toolkitUrl(QStringLiteral("sendOobCode")), body);
    co_await sending;
}

QCoro::Task<QString> AuthClient::refresh() {
    QPointer<AuthClient> self(this);
    if (!_session) {
        throw noUser();
    }
    const std::uint64_t generation = _generation;
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("refresh_token"), _session->refreshToken);
    QNetworkRequest request(QUrl(_config.secureTokenUrl + QStringLiteral("/token?key=") +
                                 QString::fromLatin1(QUrl::toPercentEncoding(_config.apiKey))));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray payload = form.toString(QUrl::FullyEncoded).toUtf8();
    auto sending = net::send(_network, request, net::Method::post, payload);
    const net::HttpReply reply = co_await sending;
    if (!self) {
        throw AuthError(QStringLiteral("cancelled"), QStringLiteral("the client is gone"));
    }
    if (reply.noAnswer()) {
        throw AuthError(QStringLiteral("network-request-failed"), reply.errorText);
    }
    const QJsonObject o = reply.json().object();
    if (reply.status != 200) {
        const QString message =
            o.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
        const AuthError error(authErrorCode(message), message, reply.status);
        if (endsSession(error.code()) && generation == _generation) {
            auto ending = endSession();
            co_await ending;
        }
        throw error;
    }
    if (generation != _generation || !_session) {
        // Signed out or in anew meanwhile: this answer belongs to a session that is over.
        throw noUser();
    }
    const QString refreshToken = o.value(QStringLiteral("refresh_token")).toString();
    _session->idToken = o.value(QStringLiteral("id_token")).toString();
    _session->expiresAtUs = expiryFrom(o.value(QStringLiteral("expires_in")));
    const QString idToken = _session->idToken;
    if (!refreshToken.isEmpty() && refreshToken != _session->refreshToken && _user) {
        _session->refreshToken = refreshToken;
        try {
            auto keeping = _secrets->write(secretKey(), stored(refreshToken, *_user));
            co_await keeping;
        } catch (const std::exception& error) {
            qWarning().noquote() << "[auth] could not keep the session:" << error.what();
        }
    }
    co_return idToken;
}

QCoro::Task<QString> AuthClient::getIdToken(bool forceRefresh) {
    QPointer<AuthClient> self(this);
    if (!_session) {
        throw noUser();
    }
    if (!forceRefresh && !_session->idToken.isEmpty() &&
        _session->expiresAtUs - nowUs() > kRefreshMarginUs) {
        co_return _session->idToken;
    }
    auto refreshing = _refreshing.get();
    const QString token = co_await refreshing;
    if (self) {
        self->_refreshing.reset();
    }
    co_return token;
}

QCoro::Task<AuthUser> AuthClient::reload() {
    QPointer<AuthClient> self(this);
    auto fetching = getIdToken();
    const QString token = co_await fetching;
    if (!self)
        throw noUser();
    const std::uint64_t generation = _generation;
    const QJsonObject body{{QStringLiteral("idToken"), token}};
    QJsonObject reply;
    bool gone = false;
    std::optional<AuthError> failure;
    try {
        auto looking = post(toolkitUrl(QStringLiteral("lookup")), body);
        reply = co_await looking;
    } catch (const AuthError& error) {
        gone = endsSession(error.code());
        failure = error;
    }
    if (!self)
        throw noUser();
    if (failure) {
        if (gone && generation == _generation) {
            auto ending = endSession();
            co_await ending;
        }
        throw *failure;
    }
    if (generation != _generation || !_user) {
        throw noUser();
    }
    const QJsonArray users = reply.value(QStringLiteral("users")).toArray();
    if (users.isEmpty()) {
        auto ending = endSession();
        co_await ending;
        throw AuthError(QStringLiteral("user-not-found"), QStringLiteral("the account is gone"));
    }
    const AuthUser user = userFrom(users.first().toObject(), *_user);
    setUser(user);
    co_return user;
}

QCoro::Task<bool> AuthClient::restoreSession() {
    QPointer<AuthClient> self(this);
    const QString key = secretKey();
    auto reading = _secrets->read(key);
    const std::optional<QString> text = co_await reading;
    if (!self || !text) {
        co_return false;
    }
    const QJsonObject o = QJsonDocument::fromJson(text->toUtf8()).object();
    Session session;
    session.refreshToken = o.value(QStringLiteral("refreshToken")).toString();
    AuthUser user;
    user.uid = o.value(QStringLiteral("uid")).toString();
    user.email = o.value(QStringLiteral("email")).toString();
    user.displayName = o.value(QStringLiteral("displayName")).toString();
    user.photoUrl = o.value(QStringLiteral("photoUrl")).toString();
    user.emailVerified = o.value(QStringLiteral("emailVerified")).toBool();
    if (session.refreshToken.isEmpty() || user.uid.isEmpty()) {
        auto forgetting = _secrets->remove(key);
        co_await forgetting;
        co_return false;
    }
    // The user is known at once, as after any start; the first ID token is fetched when
    // someone asks for it (expiry 0), and a refused refresh then signs the user out.
    ++_generation;
    _session = session;
    setUser(user);
    co_return true;
}

QCoro::Task<void> AuthClient::endSession() {
    ++_generation;
    _session.reset();
    _refreshing.reset();
    setUser(std::nullopt);
    auto forgetting = _secrets->remove(secretKey());
    co_await forgetting;
}

QCoro::Task<void> AuthClient::signOut() {
    auto ending = endSession();
    co_await ending;
}

}  // namespace brevola::cloud

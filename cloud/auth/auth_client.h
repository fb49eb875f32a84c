#pragma once

#include "base/async/shared_future.h"
#include "cloud/auth/auth_user.h"
#include "cloud/cloud_config.h"
#include "cloud/net/json_http.h"
#include "cloud/secrets/secret_store.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace brevola::cloud {

// Firebase Authentication over the Identity Toolkit and secure-token REST APIs: e-mail and
// password, a Google credential, the password-reset mail, the ID token (refreshed when it is
// less than five minutes from its end), the current user and its state as a signal. The
// refresh token is kept in the secret store, so that restoreSession() signs the same user in
// after a restart. Failures of the service and of the network throw AuthError with the
// app's codes ("user-not-found", "network-request-failed", ...). Nothing here logs a token.
class AuthClient : public QObject {
    Q_OBJECT
public:
    AuthClient(CloudConfig config, QNetworkAccessManager* network,
               std::shared_ptr<SecretStore> secrets, QObject* parent = nullptr);
    ~AuthClient() override;

    std::optional<AuthUser> currentUser() const { return _user; }

    QCoro::Task<AuthUser> signInWithEmailAndPassword(QString email, QString password);
    QCoro::Task<AuthUser> createUserWithEmailAndPassword(QString email, QString password);
    QCoro::Task<AuthUser> signInWithCredential(GoogleCredential credential);
    QCoro::Task<void> sendPasswordResetEmail(QString email);
    // Reads the current user's record anew (throws "no-current-user" without one).
    QCoro::Task<AuthUser> reload();
    // The current user's ID token, refreshed first when it is near its end or when asked.
    // Without a user it throws AuthError "no-current-user".
    QCoro::Task<QString> getIdToken(bool forceRefresh = false);
    // Signs the stored user in again, without asking the service (so it works offline);
    // true when there was one. Its first ID token is fetched when asked for; a refresh
    // token the service refuses then ends the session (authStateChanged with none).
    QCoro::Task<bool> restoreSession();
    // Forgets the session here and in the secret store.
    QCoro::Task<void> signOut();

    // The entry of the secret store that holds the refresh token.
    QString secretKey() const;

Q_SIGNALS:
    // A user signed in (the user) or out (none), as the service's state stream gives it.
    void authStateChanged(std::optional<brevola::cloud::AuthUser> user);
    // Any change of the current user's record, sign-in and sign-out included.
    void userChanged();

private:
    struct Session {
        QString idToken;
        QString refreshToken;
        std::int64_t expiresAtUs = 0;
    };

    QCoro::Task<QJsonObject> post(QString url, QJsonObject body);
    QCoro::Task<AuthUser> startSession(QJsonObject reply);
    QCoro::Task<QString> refresh();
    QCoro::Task<void> endSession();
    void setUser(std::optional<AuthUser> user);
    QString toolkitUrl(const QString& method) const;

    CloudConfig _config;
    QPointer<QNetworkAccessManager> _network;
    std::shared_ptr<SecretStore> _secrets;
    std::optional<AuthUser> _user;
    std::optional<Session> _session;
    std::uint64_t _generation = 0;  // raised by every sign-in and sign-out
    async::SharedFuture<QString> _refreshing;
};

}  // namespace brevola::cloud

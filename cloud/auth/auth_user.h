#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace brevola::cloud {

// The signed-in account as the Authentication service describes it. Holds no token.
struct AuthUser {
    QString uid;
    QString email;  // empty when the account has none
    QString displayName;
    QString photoUrl;
    bool emailVerified = false;

    bool operator==(const AuthUser&) const = default;
};

// What the desktop Google flow gives: both tokens of the Google account.
struct GoogleCredential {
    QString idToken;
    QString accessToken;
};

}  // namespace brevola::cloud

Q_DECLARE_METATYPE(std::optional<brevola::cloud::AuthUser>)

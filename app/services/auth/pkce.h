#pragma once
// The proof key of an OAuth authorisation-code request (PKCE, method S256) and the random
// state value that ties the browser's answer to the request that this program made.

#include <QByteArray>
#include <QString>

namespace brevola {

struct PkcePair {
    QString verifier;   // 43 characters of base64url, from 32 random bytes
    QString challenge;  // base64url of the SHA-256 of the verifier, without padding
};

// A fresh pair from the system's random source.
PkcePair makePkcePair();
// The S256 challenge of a verifier.
QString pkceChallenge(const QString& verifier);
// A fresh state value: 32 random bytes as base64url.
QString makeOAuthState();

// base64url without padding, the form of both values.
QString base64Url(const QByteArray& bytes);

}  // namespace brevola

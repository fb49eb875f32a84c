/*
 * Draws system randomness for the verifier and the state, and writes it as URL-safe text that
 * needs no escaping in a query.
 */
#include "services/auth/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace brevola {
namespace {

QByteArray randomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(random->bounded(256));
    return bytes;
}

}  // namespace

QString base64Url(const QByteArray& bytes) {
    // The bytes FB FF give "-_8" instead of "+/8=".
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString pkceChallenge(const QString& verifier) {
    // Hashes the verifier's text, not the random bytes behind it.
    return base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
}

PkcePair makePkcePair() {
    PkcePair pair;
    pair.verifier = base64Url(randomBytes(32));
    pair.challenge = pkceChallenge(pair.verifier);
    return pair;
}

QString makeOAuthState() {
    return base64Url(randomBytes(32));
}

}  // namespace brevola

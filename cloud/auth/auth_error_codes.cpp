/*
 * Turns the error text of the sign-in and token services into the short codes the app compares,
 * and tells which codes end a session. The text is cut to its leading name, looked up in a fixed
 * table, and otherwise converted by spelling alone. The session check compares finished codes, so
 * raw service text has to be translated first.
 */
#include "cloud/auth/auth_error_codes.h"

#include <QHash>

namespace brevola::cloud {

QString authErrorCode(const QString& serverMessage) {
    // Built once on the first call and only read afterwards. Several names may share one code, so
    // the service's exact name can't be recovered from the result.
    static const QHash<QString, QString> codes = {
        {QStringLiteral("EMAIL_NOT_FOUND"), QStringLiteral("user-not-found")},
        {QStringLiteral("USER_NOT_FOUND"), QStringLiteral("user-not-found")},
        {QStringLiteral("INVALID_PASSWORD"), QStringLiteral("wrong-password")},
        {QStringLiteral("INVALID_LOGIN_CREDENTIALS"), QStringLiteral("invalid-credential")},
        {QStringLiteral("INVALID_IDP_RESPONSE"), QStringLiteral("invalid-credential")},
        {QStringLiteral("INVALID_CREDENTIAL"), QStringLiteral("invalid-credential")},
        {QStringLiteral("USER_DISABLED"), QStringLiteral("user-disabled")},
        {QStringLiteral("EMAIL_EXISTS"), QStringLiteral("email-already-in-use")},
        {QStringLiteral("OPERATION_NOT_ALLOWED"), QStringLiteral("operation-not-allowed")},
        {QStringLiteral("PASSWORD_LOGIN_DISABLED"), QStringLiteral("operation-not-allowed")},
        {QStringLiteral("TOO_MANY_ATTEMPTS_TRY_LATER"), QStringLiteral("too-many-requests")},
        {QStringLiteral("WEAK_PASSWORD"), QStringLiteral("weak-password")},
        {QStringLiteral("INVALID_EMAIL"), QStringLiteral("invalid-email")},
        {QStringLiteral("MISSING_EMAIL"), QStringLiteral("invalid-email")},
        {QStringLiteral("MISSING_PASSWORD"), QStringLiteral("missing-password")},
        {QStringLiteral("FEDERATED_USER_ID_ALREADY_LINKED"),
         QStringLiteral("credential-already-in-use")},
        {QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("user-token-expired")},
        {QStringLiteral("INVALID_REFRESH_TOKEN"), QStringLiteral("invalid-user-token")},
        {QStringLiteral("INVALID_ID_TOKEN"), QStringLiteral("invalid-user-token")},
        {QStringLiteral("CREDENTIAL_TOO_OLD_LOGIN_AGAIN"), QStringLiteral("requires-recent-login")},
        {QStringLiteral("INVALID_API_KEY"), QStringLiteral("invalid-api-key")},
        {QStringLiteral("API_KEY_INVALID"), QStringLiteral("invalid-api-key")},
    };
    // "WEAK_PASSWORD : Password should be at least 6 characters" carries details after " : ".
    const QString head = serverMessage.section(QLatin1Char(':'), 0, 0).trimmed();
    const auto it = codes.constFind(head);
    if (it != codes.constEnd()) {
        return *it;
    }
    // Reached for an empty text or one that starts with a colon: there is no name to derive a code
    // from.
    if (head.isEmpty()) {
        return QStringLiteral("internal-error");
    }
    return head.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// Exact match on four codes. Others, such as "network-request-failed" or "wrong-password", give
// false, so a passing failure leaves the session alone.
bool endsSession(const QString& code) {
    return code == QLatin1String("user-token-expired") ||
           code == QLatin1String("invalid-user-token") || code == QLatin1String("user-disabled") ||
           code == QLatin1String("user-not-found");
}

}  // namespace brevola::cloud

/*
 * Checks how the sign-in service's raw error messages become the short codes the app compares, and
 * that an error's own texts do not carry an API key out. The first test runs message and code
 * pairs through authErrorCode; the second builds one AuthError directly, so no request is made.
 */
#include "cloud/auth/auth_error_codes.h"
#include "cloud/cloud_error.h"

#include <QList>

#include <gtest/gtest.h>

namespace brevola::cloud {
namespace {

TEST(AuthErrorCodesTest, ServerMessagesBecomeTheCodesTheSignInPageCompares) {
    // Two rows carry a detail after a colon, as in "WEAK_PASSWORD : Password should...": the part
    // before it decides the code. An empty message must still give a code, internal-error.
    const QList<std::pair<const char*, const char*>> cases = {
        {"EMAIL_NOT_FOUND", "user-not-found"},
        {"INVALID_PASSWORD", "wrong-password"},
        {"INVALID_LOGIN_CREDENTIALS", "invalid-credential"},
        {"EMAIL_EXISTS", "email-already-in-use"},
        {"WEAK_PASSWORD : Password should be at least 6 characters", "weak-password"},
        {"INVALID_EMAIL", "invalid-email"},
        {"TOO_MANY_ATTEMPTS_TRY_LATER : Too many unsuccessful login attempts.",
         "too-many-requests"},
        {"USER_DISABLED", "user-disabled"},
        {"OPERATION_NOT_ALLOWED", "operation-not-allowed"},
        {"TOKEN_EXPIRED", "user-token-expired"},
        {"QUOTA_EXCEEDED", "quota-exceeded"},
        {"", "internal-error"},
    };
    for (const auto& [message, code] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(authErrorCode(QString::fromUtf8(message)), QString::fromUtf8(code));
    }
}

TEST(AuthErrorCodesTest, ErrorTextsHideKeysAndTokens) {
    const AuthError error(
        QStringLiteral("network-request-failed"),
        QStringLiteral("Error transferring https://x/v1/accounts:lookup?key=AIzaSyA"
                       "0123456789abcdefghijklmnopqrstu - server replied"));
    // what() and message() are two separate ways out of the error, so the key must be gone from
    // each.
    EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QLatin1String("AIzaSy")));
    EXPECT_FALSE(error.message().contains(QLatin1String("AIzaSy")));
}

}  // namespace
}  // namespace brevola::cloud
